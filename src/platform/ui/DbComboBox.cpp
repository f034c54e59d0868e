#include "platform/ui/DbComboBox.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/FieldLink.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace vetra::ui {

DbComboBox::DbComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_link(new FieldLink(this))
{
    m_link->setDisplay([this] { setCurrentIndex(findValue(m_link->value())); });
    // activated() comes only from the user, never from setCurrentIndex().
    connect(this, &QComboBox::activated, this, &DbComboBox::chosen);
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
    if (index >= 0 && !m_link->isReadOnly())
        m_link->write(itemValue(index));
}

} // namespace vetra::ui
