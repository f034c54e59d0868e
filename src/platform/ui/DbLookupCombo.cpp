/*
 * Fills a DbComboBox with the rows of a list query and keeps the items in step with it. setLookup
 * wires the list query's open, close, rows-changed and destroyed signals to reload. reload
 * rebuilds the items and asks the link to show the bound field again, so the shown item matches
 * the field's key.
 */
#include "platform/ui/DbLookupCombo.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldLink.h"

#include <QtGlobal>

namespace vetra::ui {

DbLookupCombo::DbLookupCombo(QWidget *parent)
    : DbComboBox(parent)
{
}

void DbLookupCombo::setLookup(db::Query &list, const QString &keyField, const QString &listField)
{
    // Drops the previous list query's connections, so an old query no longer rebuilds the items.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = &list;
    m_keyField = keyField;
    m_listField = listField;
    connect(&list, &db::Query::afterOpen, this, &DbLookupCombo::reload);
    connect(&list, &db::Query::afterClose, this, &DbLookupCombo::reload);
    connect(&list, &db::Query::rowsChanged, this, &DbLookupCombo::reload);
    connect(&list, &QObject::destroyed, this, &DbLookupCombo::reload);
    reload();
}

void DbLookupCombo::reload()
{
    // Clearing first means a closed list leaves the box with no items.
    clear();
    if (m_list && m_list->isOpen()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int text = m_list->fieldIndex(m_listField);
        // A missing field only warns and leaves the box empty.
        if (key < 0 || text < 0) {
            qWarning("%s: the list query lacks '%s' or '%s'", qPrintable(objectName()), qPrintable(m_keyField),
                     qPrintable(m_listField));
        } else {
            // Item text is the list field as text; item data is the key, which itemValue writes on
            // a choice.
            for (int row = 0; row < m_list->recordCount(); ++row)
                addItem(db::FieldValue::toText(m_list->value(row, text)), m_list->value(row, key));
        }
    }
    // Rebuilding moves the current item, so the item matching the field is looked up again.
    link().refresh();
}

} // namespace vetra::ui
