#pragma once
// A drop-down list filled from another query, bound to a field by key.

#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"

#include <QPointer>

namespace vetra::ui {

// The items are the rows of the list query: the list field's text shown, the key field's
// value written into the bound field. The items follow the list query (open, close, rows
// changed) and the shown item follows the bound field. The list query must outlive the
// control or be destroyed first.
class DbLookupCombo : public DbComboBox
{
    Q_OBJECT

public:
    explicit DbLookupCombo(QWidget *parent = nullptr);

    void setLookup(db::Query &list, const QString &keyField, const QString &listField);
    db::Query *listQuery() const { return m_list; }

private:
    void reload();

    QPointer<db::Query> m_list;
    QString m_keyField;
    QString m_listField;
};

} // namespace vetra::ui
