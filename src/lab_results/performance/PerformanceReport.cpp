/*
 * Lays out the printable performance report: a table of the district lines with two counts and a
 * quota per row, under a heading band, with the chart picture filling each page's footer.
 * PerformanceReportForm fixes the month and the table when it is constructed, using the server's
 * clock and the figures function it is given. setChart must be called before build or exec for the
 * picture to appear, because build always reads the stored image.
 */
#include "lab_results/performance/PerformanceReport.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

namespace vetra::lab_results {

namespace {
const QString arial = QStringLiteral("Arial");
// Left edges of the four columns, in mm.
constexpr double columnLeft[] = {2, 59, 104, 152};
// Width in mm of every figure column. The figures are right-aligned inside it, starting at their
// column's left edge.
constexpr double figureWidth = 30;
} // namespace

vetra::report::PageModel performanceReport(const PerformanceReportText &text, const QList<PerformanceLine> &lines,
                                           const QImage &chart, const QDateTime &printedAt)
{
    // These names tie each table column to its detail field. The fourth field, "CalCota", carries
    // the quota.
    const QStringList fields{QStringLiteral("descricao"), QStringLiteral("primeiro"), QStringLiteral("segundo"),
                             QStringLiteral("CalCota")};
    vetra::report::MemoryTable rows(fields);
    for (const PerformanceLine &line : lines)
        rows.addRow({line.descricao, line.first, line.second, line.quota});

    vetra::report::Report report(text.title);
    report.setPageSize(QPageSize::Letter);
    report.setOrientation(QPageLayout::Portrait);
    report.setMargins({10, 10, 10, 10});
    report.setPrintDateTime(printedAt);
    const double width = report.contentSize().width();

    // The heading band holds the print date and time at the top left, the centred titles and, at y
    // 23 mm, the four column headings lined up with the detail fields below.
    vetra::report::Band &title = report.titleBand().setHeight(29.1);
    title.addSystem({0, 0, 40, 5}, vetra::report::SystemData::Date).setFontFamily(arial).setFontSize(10);
    title.addSystem({0, 5, 40, 5}, vetra::report::SystemData::Time).setFontFamily(arial).setFontSize(10);
    title.addLabel({0, 0, width, 9}, QStringLiteral("Vetra - Zelmora"))
        .setFontFamily(arial).setFontSize(18).setBold().setAlignment(Qt::AlignHCenter);
    title.addLabel({0, 10, width, 7}, text.title)
        .setFontFamily(arial).setFontSize(14).setBold().setAlignment(Qt::AlignHCenter);
    title.addLabel({width - 40, 0, 40, 5}, QStringLiteral("KIRVANTE"))
        .setFontFamily(arial).setFontSize(10).setAlignment(Qt::AlignRight);
    for (int c = 0; c < 4; ++c) {
        // The district heading reads from its left edge; the figures' end where their values end.
        const QRectF rect = c == 0 ? QRectF(columnLeft[0], 23, 55, 5) : QRectF(columnLeft[c], 23, figureWidth, 5);
        title.addLabel(rect, text.headings.value(c)).setFontFamily(arial).setFontSize(10).setBold()
            .setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }

    // One 5.8 mm row per line. The description is 56 mm wide from 1 mm, and each figure uses its
    // columnLeft and figureWidth.
    vetra::report::Band &detail = report.detail().setHeight(5.8);
    detail.addField({1, 0, 56, 5}, fields.at(0)).setFontFamily(arial).setFontSize(10);
    for (int c = 1; c < 4; ++c)
        detail.addField({columnLeft[c], 0, figureWidth, 5}, fields.at(c))
            .setFontFamily(arial).setFontSize(10).setAlignment(Qt::AlignRight);

    // The footer repeats on every page. The picture is stretched to 193.4 × 118.5 mm whatever the
    // chart's proportions, and it takes up most of the page height.
    vetra::report::Band &footer = report.pageFooter().setHeight(120.7);
    footer.addImage({1, 1, 193.4, 118.5}, chart, Qt::IgnoreAspectRatio);
    return report.layout(rows);
}

PerformanceReportForm::PerformanceReportForm(QWidget *parent, PerformanceReportText text, Figures figures)
    : m_parent(parent)
    , m_text(std::move(text))
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The print time and the month come from the server's clock, not the client's, so the table
    // reflects the server's current month.
    m_printedAt = db.serverNow();
    m_month = {m_printedAt.date().year(), m_printedAt.date().month()};
    // The figures are computed once here. Later calls to build reuse m_lines without querying
    // again.
    m_lines = performanceLines(db, figures(db, m_month));
}

vetra::report::PageModel PerformanceReportForm::build() const
{
    return performanceReport(m_text, m_lines, m_chart, m_printedAt);
}

// The preview is modal, so exec returns only when the user closes it.
void PerformanceReportForm::exec() const
{
    vetra::report::ReportPreview preview(build(), m_parent);
    preview.exec();
}

} // namespace vetra::lab_results
