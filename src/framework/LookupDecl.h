#pragma once
// A lookup edit over a table of the main connection, declared in one struct instead of a setter
// call per property.

#include "platform/ui/TDBLookUpEdit.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vetra::framework {

struct LookupDecl
{
    QString name;
    // 0 leaves the edit's own.
    int maxLength = 0;
    QString table;
    QString lookupField;
    QStringList listFields;
    QString returnField;
    QString sortField;
    // objectName of the code edit the chosen row's code goes to.
    QString editName;
    TDBLookUpEdit::TFilterOption filter = TDBLookUpEdit::foBeginWith;
    // Typed text turns upper case.
    bool upperCase = true;
    QString accessibleName;
};

// Sets everything the declaration names (the object name only when given); searches and events stay
// the screen's.
void configureLookup(TDBLookUpEdit &edit, const LookupDecl &decl);
TDBLookUpEdit *makeLookupEdit(QWidget *parent, const LookupDecl &decl);

} // namespace vetra::framework
