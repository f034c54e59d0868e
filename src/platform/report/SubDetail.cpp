/*
 * Holds a master/detail section's child-row source, its three bands and the print-if-empty flag;
 * rowsFor yields null without a source.
 */
#include "platform/report/SubDetail.h"

namespace vetra::report {

SubDetail::SubDetail(SourceFn source)
    : m_source(std::move(source))
{
}

std::shared_ptr<const DataSource> SubDetail::rowsFor(const DataSource &master, int row) const
{
    return m_source ? m_source(master, row) : nullptr;
}

SubDetail &SubDetail::setPrintIfEmpty(bool on)
{
    m_printIfEmpty = on;
    return *this;
}

} // namespace vetra::report
