/*
 * Stores the laid-out pages as lists of items under one page layout and title. Pages and items are
 * appended and addressed by the indexes these methods return, and pageText joins the reading-order
 * lines that pageLines builds.
 */
#include "platform/report/PageModel.h"

#include "platform/report/ReportFiles.h"

namespace vetra::report {

PageModel::PageModel(const QPageLayout &layout, const QString &title)
    : m_layout(layout)
    , m_title(title)
{
}

QSizeF PageModel::pageSizeMm() const
{
    return m_layout.fullRect(QPageLayout::Millimeter).size();
}

int PageModel::addPage()
{
    m_pages.append(QList<PageItem>());
    return int(m_pages.size()) - 1;
}

int PageModel::addItem(int page, const PageItem &item)
{
    m_pages[page].append(item);
    return int(m_pages[page].size()) - 1;
}

QString PageModel::pageText(int page) const
{
    QStringList lines;
    for (const QStringList &parts : pageLines(*this, page))
        lines.append(parts.join(QLatin1Char(' ')));
    return lines.join(QLatin1Char('\n'));
}

} // namespace vetra::report
