#pragma once
// The one-page performance report under a chart: per row of the district catalogue two counts and
// the month's quota, the chart's picture across the page's foot. The picture is the file the chart
// was just written to, read back as it was printed.

#include "lab_results/records/reports/Performance.h"
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace vetra::lab_results {

struct PerformanceReportText
{
    QString title;            // "Desempenho do Distritos"
    QStringList headings;     // the four column headings, district first
};

vetra::report::PageModel performanceReport(const PerformanceReportText &text, const QList<PerformanceLine> &lines,
                                           const QImage &chart, const QDateTime &printedAt);

// A report form of this kind: created, it reads the server's current month and computes its table
// once; the chart's picture is given before the preview.
class PerformanceReportForm
{
public:
    using Figures = PerformanceFigures (*)(vetra::db::Database &, lab_intake::QuotaMonth);

    const QList<PerformanceLine> &lines() const { return m_lines; }
    lab_intake::QuotaMonth month() const { return m_month; }
    // QRImage1's picture.
    void setChart(const QImage &image) { m_chart = image; }
    const QImage &chart() const { return m_chart; }

    vetra::report::PageModel build() const;
    // The modal preview, from which the user prints.
    void exec() const;

protected:
    PerformanceReportForm(QWidget *parent, PerformanceReportText text, Figures figures);

private:
    QWidget *m_parent;
    PerformanceReportText m_text;
    QDateTime m_printedAt;
    lab_intake::QuotaMonth m_month;
    QList<PerformanceLine> m_lines;
    QImage m_chart;
};

} // namespace vetra::lab_results
