#include "platform/ui/DbCheckBox.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/FieldLink.h"

namespace vetra::ui {

DbCheckBox::DbCheckBox(QWidget *parent)
    : QCheckBox(parent)
    , m_link(new FieldLink(this))
{
    m_link->setDisplay([this] { setChecked(holdsChecked(m_link->value())); });
    // toggled, not clicks only: a tick set by the program or an assistive tool is saved too.
    connect(this, &QCheckBox::toggled, this, [this](bool checked) {
        m_link->controlChanged([this, checked] { m_link->write(checked ? m_checked : m_unchecked); });
    });
}

void DbCheckBox::bind(db::Query &query, const QString &fieldName)
{
    m_link->bind(query, fieldName);
}

void DbCheckBox::setValues(const QVariant &checked, const QVariant &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    m_link->refresh();
}

void DbCheckBox::nextCheckState()
{
    // A check box has no read-only state of its own: the click is simply not taken.
    if (m_link->isReadOnly())
        return;
    QCheckBox::nextCheckState();
}

bool DbCheckBox::holdsChecked(const QVariant &value) const
{
    using db::FieldValue;
    if (FieldValue::isNull(value))
        return false;
    switch (m_checked.metaType().id()) {
    case QMetaType::Bool:
        return FieldValue::toBool(value) == m_checked.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return FieldValue::toInt64(value) == m_checked.toLongLong();
    default:
        return FieldValue::toText(value).trimmed().compare(FieldValue::toText(m_checked).trimmed(), Qt::CaseInsensitive) == 0;
    }
}

} // namespace vetra::ui
