#pragma once
// A banded report definition: page, bands, groups and sub-details; laid out over a data source.

#include "platform/report/Band.h"
#include "platform/report/Group.h"
#include "platform/report/PageModel.h"
#include "platform/report/SubDetail.h"

#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <deque>

namespace vetra::report {

// Print order on a page: page header, title (first page only), column header,
// then per row the headers of the groups that start, the detail, the sub-details
// and the footers of the groups that end; the summary after the last row; the
// page footer at the bottom of every page.
class Report
{
public:
    explicit Report(const QString &title = {});

    const QString &title() const { return m_title; }
    Report &setTitle(const QString &title);

    Report &setPageSize(QPageSize::PageSizeId size);
    Report &setOrientation(QPageLayout::Orientation orientation);
    Report &setMargins(const QMarginsF &mm);
    // The one page layout used for layout, PDF, preview and printing.
    QPageLayout pageLayout() const;
    // The paper inside the margins, in mm.
    QSizeF contentSize() const;

    // The detail prints in this many columns, filled left to right and then down.
    Report &setDetailColumns(int count, double gapMm = 0);
    int detailColumns() const { return m_columns; }
    double columnGap() const { return m_columnGap; }

    // The date and time that Date/Time items print; the clock's at layout time when unset.
    Report &setPrintDateTime(const QDateTime &when);
    const QDateTime &printDateTime() const { return m_printDateTime; }

    Band &titleBand() { return m_titleBand; }
    const Band &titleBand() const { return m_titleBand; }
    Band &pageHeader() { return m_pageHeader; }
    const Band &pageHeader() const { return m_pageHeader; }
    Band &columnHeader() { return m_columnHeader; }
    const Band &columnHeader() const { return m_columnHeader; }
    Band &detail() { return m_detail; }
    const Band &detail() const { return m_detail; }
    Band &summary() { return m_summary; }
    const Band &summary() const { return m_summary; }
    // Its height is fixed: it is reserved at the bottom of every page.
    Band &pageFooter() { return m_pageFooter; }
    const Band &pageFooter() const { return m_pageFooter; }

    // Groups nest in the order added: the first is the outermost.
    Group &addGroup(const QString &field);
    Group &addGroup(ValueFn key);
    const std::deque<Group> &groups() const { return m_groups; }

    SubDetail &addSubDetail(SubDetail::SourceFn source);
    const std::deque<SubDetail> &subDetails() const { return m_subDetails; }

    // Lays the report out over the rows; always at least one page.
    PageModel layout(const DataSource &data) const;

private:
    QString m_title;
    QPageSize::PageSizeId m_pageSize = QPageSize::A4;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    int m_columns = 1;
    double m_columnGap = 0;
    QDateTime m_printDateTime;
    Band m_titleBand;
    Band m_pageHeader;
    Band m_columnHeader;
    Band m_detail;
    Band m_summary;
    Band m_pageFooter;
    std::deque<Group> m_groups;
    std::deque<SubDetail> m_subDetails;
};

} // namespace vetra::report
