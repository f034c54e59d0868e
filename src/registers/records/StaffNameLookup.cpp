/*
 * Points a lookup edit at the staff table dbo.zk740006 in the Vetra_ZPDR database. It searches and
 * sorts by name (nmauxsan) and returns the user code (cdauxsan) into the edit named edtCdauxsan.
 */
#include "registers/records/StaffNameLookup.h"

#include "platform/ui/TDBLookUpEdit.h"

namespace vetra::registers {

void StaffNameLookup::configure(TDBLookUpEdit &edit)
{
    edit.setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    edit.setTableName(QStringLiteral("dbo.zk740006"));
    edit.setLookUpField(QStringLiteral("nmauxsan"));
    edit.setListFields({QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan")});
    edit.setReturnField(QStringLiteral("cdauxsan"));
    edit.setSortField(QStringLiteral("nmauxsan"));
    edit.setEditName(QStringLiteral("edtCdauxsan"));
}

} // namespace vetra::registers
