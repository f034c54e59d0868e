/*
 * Holds a report's settings behind setters that return the report for chaining. From paper size,
 * orientation and margins it derives the page layout and the content area in mm. Each layout()
 * call runs a fresh LayoutEngine.
 */
#include "platform/report/Report.h"

#include "platform/report/LayoutEngine.h"

namespace vetra::report {

Report::Report(const QString &title)
    : m_title(title)
{
}

Report &Report::setTitle(const QString &title)
{
    m_title = title;
    return *this;
}

Report &Report::setPageSize(QPageSize::PageSizeId size)
{
    m_pageSize = size;
    return *this;
}

Report &Report::setOrientation(QPageLayout::Orientation orientation)
{
    m_orientation = orientation;
    return *this;
}

Report &Report::setMargins(const QMarginsF &mm)
{
    m_margins = mm;
    return *this;
}

QPageLayout Report::pageLayout() const
{
    QPageLayout layout(QPageSize(m_pageSize), m_orientation, m_margins, QPageLayout::Millimeter);
    // Printers may not reject our margins: the report places everything itself.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QSizeF Report::contentSize() const
{
    const QRectF paper = pageLayout().fullRect(QPageLayout::Millimeter);
    // Example: A4 portrait is 210 × 297 mm, so with the default 10 mm margins the content is 190 ×
    // 277 mm.
    return paper.marginsRemoved(m_margins).size();
}

Report &Report::setDetailColumns(int count, double gapMm)
{
    // Counts below 1 become 1 and negative gaps become 0, so the layout always has at least one
    // column.
    m_columns = qMax(1, count);
    m_columnGap = qMax(0.0, gapMm);
    return *this;
}

Report &Report::setPrintDateTime(const QDateTime &when)
{
    m_printDateTime = when;
    return *this;
}

Group &Report::addGroup(const QString &field)
{
    // A deque's emplace_back leaves references to earlier groups valid, so callers may keep the
    // returned reference.
    return m_groups.emplace_back(field);
}

Group &Report::addGroup(ValueFn key)
{
    return m_groups.emplace_back(std::move(key));
}

SubDetail &Report::addSubDetail(SubDetail::SourceFn source)
{
    return m_subDetails.emplace_back(std::move(source));
}

PageModel Report::layout(const DataSource &data) const
{
    return LayoutEngine(*this, data).run();
}

} // namespace vetra::report
