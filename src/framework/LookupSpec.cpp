/*
 * Sets up a lookup edit from a LookupSpec the same way. An empty name, an empty accessible name or
 * a zero length leaves the edit's own value, and the database is always Vetra_ZPDR.
 */
#include "framework/LookupSpec.h"

#include "framework/UpperCaseValidator.h"

namespace vetra::framework {

void configureLookup(TDBLookUpEdit &edit, const LookupSpec &spec)
{
    if (!spec.name.isEmpty())
        edit.setObjectName(spec.name);
    if (!spec.accessibleName.isEmpty())
        edit.setAccessibleName(spec.accessibleName);
    if (spec.maxLength > 0)
        edit.setMaxLength(spec.maxLength);
    // When upperCase is false, the edit keeps whatever validator it already has.
    if (spec.upperCase)
        edit.setValidator(new UpperCaseValidator(&edit));
    edit.setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    edit.setTableName(spec.table);
    edit.setLookUpField(spec.lookupField);
    edit.setListFields(spec.listFields);
    edit.setReturnField(spec.returnField);
    edit.setSortField(spec.sortField);
    edit.setEditName(spec.editName);
    edit.setFilterOption(spec.filter);
}

// Creates the edit on parent, then configures it.
TDBLookUpEdit *makeLookupEdit(QWidget *parent, const LookupSpec &spec)
{
    auto *edit = new TDBLookUpEdit(parent);
    configureLookup(*edit, spec);
    return edit;
}

} // namespace vetra::framework
