/*
 * A report group: it holds the key that breaks the rows, the header and footer bands, and two page
 * rules.
 */
#include "platform/report/Group.h"

namespace vetra::report {

Group::Group(const QString &field)
    : m_field(field)
{
}

Group::Group(ValueFn key)
    : m_key(std::move(key))
{
}

QVariant Group::key(const DataSource &source, int row) const
{
    // A ValueFn key takes precedence; otherwise the field's value is used, which is invalid for an
    // unknown field.
    return m_key ? m_key(source, row) : source.value(row, m_field);
}

Group &Group::setForceNewPage(bool on)
{
    m_forceNewPage = on;
    return *this;
}

Group &Group::setKeepFooter(bool on)
{
    m_keepFooter = on;
    return *this;
}

} // namespace vetra::report
