/*
 * Builds a PageModel from one query. The bound SQL is read into a MemoryTable, and the standard
 * page header gets the code, title and server date. The columns are then laid out either side by
 * side as lines or stacked as caption and value.
 */
#include "framework/CatalogueReport.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

namespace vetra::framework {

namespace {

constexpr double kLine = 5;

double widthOf(const CatalogueReport::Column &c, double left, double total)
{
    // A positive width is kept; otherwise the column takes the rest of the line, never under 10
    // mm. For example, total 190 and left 150 give 40, while left 185 gives 10.
    return c.width > 0 ? c.width : qMax(10.0, total - left);
}

} // namespace

CatalogueReport::CatalogueReport(const QString &code, const QString &title)
    : m_code(code)
    , m_title(title)
{
}

vetra::report::PageModel CatalogueReport::build(const QString &sql, const QVariantMap &params,
                                                const QList<Column> &columns, Layout layout) const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    vetra::db::Query q(db);
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);
    // The rows have been copied into the memory table, so the query is closed before the report is
    // laid out.
    q.close();

    vetra::report::Report report(m_title);
    vetra::report::addStandardPageHeader(report, m_code, m_title, db.serverNow().date());
    const double width = report.contentSize().width();

    if (layout == Layout::Lines) {
        vetra::report::Band &head = report.columnHeader().setHeight(kLine + 1);
        vetra::report::Band &line = report.detail().setHeight(kLine);
        double left = 0;
        for (const Column &c : columns) {
            const double w = widthOf(c, left, width);
            head.addLabel({left, 0, w, kLine}, c.caption).setBold();
            line.addField({left, 0, w, kLine}, c.field).setAutoStretch();
            left += w;
        }
    } else {
        const double captionWidth = 45;
        vetra::report::Band &record = report.detail();
        double top = 2;
        for (const Column &c : columns) {
            record.addLabel({0, top, captionWidth, kLine}, c.caption + QStringLiteral(":")).setBold();
            record.addField({captionWidth, top, width - captionWidth, kLine}, c.field);
            // Each column adds kLine + 1 mm, so three columns end at 2 + 3 × 6 = 20, which becomes
            // the band height below.
            top += kLine + 1;
        }
        record.setHeight(top);
    }
    return report.layout(rows);
}

} // namespace vetra::framework
