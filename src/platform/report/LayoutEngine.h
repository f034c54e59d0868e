#pragma once
// The first of the report's two passes: places every band instance on pages.

#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <vector>

namespace vetra::report {

// Used through Report::layout(); one engine lays out one report once.
class LayoutEngine
{
public:
    LayoutEngine(const Report &report, const DataSource &data);
    PageModel run();

private:
    // Where a band's values come from: a row of a source and the rows its aggregates cover.
    struct Scope
    {
        const DataSource *source = nullptr;
        int row = -1; // -1: no row, values print empty
        int first = 0;
        int last = -1;
    };
    // A band laid out at the top of a page; items still relative to the band.
    struct Laid
    {
        QList<PageItem> items;
        QList<std::pair<int, const ReportItem *>> pageData; // texts that need the page number or count
        double height = 0;
    };
    struct PendingCount
    {
        int page;
        int index;
        const ReportItem *item;
    };

    Laid layBand(const Band &band, const Scope &scope) const;
    QString itemText(const ReportItem &item, const Scope &scope) const;
    QVariant aggregate(const ReportItem &item, const Scope &scope) const;

    void put(const Laid &laid, double x, double y);
    void place(const Band &band, const Scope &scope);
    void placeDetail(int row);
    void placeSubDetail(const SubDetail &sub, int row);
    void closeLine();
    void startPage();
    void finishPage();
    void newPage();

    void findGroups();
    Scope groupScope(int level, int row) const;
    Scope innerScope(int row) const;
    Scope allRows(int row) const;
    double keptFooterHeight(int row) const;
    // A group heading never ends a page: the headers of the groups starting at the row (from
    // level first in) go to a new page when the row's detail does not fit under them.
    void keepHeadersWithRow(int first, int row);

    const Report &m_report;
    const DataSource &m_data;
    const int m_rows;
    const QDateTime m_when;
    PageModel m_model;
    QSizeF m_content;
    QPointF m_origin;   // top-left of the content on the paper, mm
    double m_cellWidth = 0;

    std::vector<std::vector<int>> m_groupStart; // [level][row]
    std::vector<std::vector<int>> m_groupEnd;

    int m_page = -1;
    double m_y = 0;     // next free position below the content's top
    double m_limit = 0; // where the page footer starts
    bool m_pageHasBody = false;
    int m_row = 0;      // the row being printed, for page headers
    int m_lastPrinted = 0;
    int m_column = 0;   // next cell of a multi-column detail line
    double m_lineTop = 0;
    double m_lineHeight = 0;
    std::vector<PendingCount> m_pendingCounts;
};

} // namespace vetra::report
