#include "platform/ui/DbComboBox.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/FieldLink.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QWheelEvent>

namespace vetra::ui {

DbComboBox::DbComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_link(new FieldLink(this))
{
    m_link->setDisplay([this] { setCurrentIndex(findValue(m_link->value())); });
    watchItems();
    connect(this, &QComboBox::currentIndexChanged, this, &DbComboBox::chosen);
}

void DbComboBox::watchItems()
{
    // QComboBox moves its current item inside these signals; the slots here are connected
    // after its own, so the flag spans its move.
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = model();
    const auto changing = [this] { m_itemsChanging = true; };
    const auto changed = [this] { m_itemsChanging = false; };
    connect(m_watched, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(m_watched, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_watched, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(m_watched, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m_watched, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(m_watched, &QAbstractItemModel::modelReset, this, changed);
}

void DbComboBox::bind(db::Query &query, const QString &fieldName)
{
    m_link->bind(query, fieldName);
}

QVariant DbComboBox::itemValue(int index) const
{
    const QVariant given = itemData(index);
    return given.isValid() ? given : QVariant(itemText(index));
}

int DbComboBox::findValue(const QVariant &value) const
{
    if (db::FieldValue::isNull(value))
        return -1;
    const QString wanted = db::FieldValue::toText(value).trimmed();
    for (int i = 0; i < count(); ++i) {
        if (db::FieldValue::toText(itemValue(i)).trimmed() == wanted)
            return i;
    }
    return -1;
}

void DbComboBox::showPopup()
{
    if (!m_link->isReadOnly())
        QComboBox::showPopup();
}

void DbComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_link->isReadOnly()) {
        switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->ignore(); // the window's own keys
            break;
        default:
            event->accept(); // arrows, letters, F4: would change the item
            break;
        }
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_link->isReadOnly()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DbComboBox::chosen(int index)
{
    if (model() != m_watched) { // another model was set: its first items are not a choice
        watchItems();
        return;
    }
    if (m_itemsChanging)
        return;
    // No item shown (setCurrentIndex(-1)) writes null: the field holds what the box shows.
    m_link->controlChanged([this, index] { m_link->write(index >= 0 ? itemValue(index) : QVariant()); });
}

} // namespace vetra::ui
