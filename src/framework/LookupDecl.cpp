/*
 * Copies a LookupDecl onto a lookup edit. The object name, accessible name and length are set only
 * when given, and the edit always reads the main alias Vetra_ZPDR.
 */
#include "framework/LookupDecl.h"

#include "framework/UpperCaseValidator.h"

namespace vetra::framework {

void configureLookup(TDBLookUpEdit &edit, const LookupDecl &decl)
{
    if (!decl.name.isEmpty())
        edit.setObjectName(decl.name);
    if (!decl.accessibleName.isEmpty())
        edit.setAccessibleName(decl.accessibleName);
    if (decl.maxLength > 0)
        edit.setMaxLength(decl.maxLength);
    // The validator is parented on the edit, so it is deleted with the edit.
    if (decl.upperCase)
        edit.setValidator(new UpperCaseValidator(&edit));
    edit.setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    edit.setTableName(decl.table);
    edit.setLookUpField(decl.lookupField);
    edit.setListFields(decl.listFields);
    edit.setReturnField(decl.returnField);
    edit.setSortField(decl.sortField);
    edit.setEditName(decl.editName);
    edit.setFilterOption(decl.filter);
}

// The new edit belongs to parent through Qt's object tree.
TDBLookUpEdit *makeLookupEdit(QWidget *parent, const LookupDecl &decl)
{
    auto *edit = new TDBLookUpEdit(parent);
    configureLookup(*edit, decl);
    return edit;
}

} // namespace vetra::framework
