/*
 * Points a TDBLookUpEdit at the staff names of dbo.zk740006 through configureLookup. The name is
 * matched from its start, and the chosen cdauxsan goes to edtCdauxsan.
 */
#include "registers/street_prompts/StaffNameLookup.h"

#include "framework/LookupDecl.h"

namespace vetra::registers {

void StaffNameLookup::configure(TDBLookUpEdit &edit)
{
    vetra::framework::configureLookup(
        edit, {{}, 0, QStringLiteral("dbo.zk740006"), QStringLiteral("nmauxsan"),
               {QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan")}, QStringLiteral("cdauxsan"),
               QStringLiteral("nmauxsan"), QStringLiteral("edtCdauxsan"), TDBLookUpEdit::foBeginWith, false});
}

} // namespace vetra::registers
