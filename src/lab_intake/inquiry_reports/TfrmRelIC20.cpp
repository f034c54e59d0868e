/*
 * Lays out RIC20 from MonthlyResultCount rows: the RIC heading on each page, a group per district
 * with its name and two totals, one line per description and quantity, and the same two totals for
 * the whole report. The parent-only constructor reads the rows for the session's inquiry and the
 * server's current month; the other takes rows and a title from the caller. layout is static, so
 * the page model is built before the preview base that receives it.
 */
#include "lab_intake/inquiry_reports/TfrmRelIC20.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/inquiry_reports/RicHeading.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

using vetra::lab_intake::MonthlyResultCount;

namespace {

// Line height in mm, shared by every band here.
constexpr double kLine = 5;

QList<MonthlyResultCount> currentMonthRows()
{
    // When no inquiry is chosen, the inquiry goes as a null QVariant, not as 0.
    return vetra::lab_intake::monthlyResultCounts(vetra::db::mainConnection(),
                                                  vetra::lab_intake::sessionInquiry(), TfrmRelIC20::currentMonthCode());
}

// The two sums under a district and under the report.
void addTotals(vetra::report::Band &band, vetra::report::AggregateScope scope)
{
    // Two lines of 5 mm plus 1 mm above and below: 2*5+2 = 12 mm.
    band.setHeight(2 * kLine + 2);
    band.addAggregate({10, 1, 100, kLine}, vetra::report::Aggregate::Sum, QStringLiteral("entregues"))
        .setText(QStringLiteral("Total de Amostras Entregues : "))
        .setScope(scope)
        .setBold();
    band.addAggregate({10, 1 + kLine, 100, kLine}, vetra::report::Aggregate::Sum, QStringLiteral("analisadas"))
        .setText(QStringLiteral("Total de Amostras Analisadas : "))
        .setScope(scope)
        .setBold();
}

} // namespace

TfrmRelIC20::TfrmRelIC20(const QList<MonthlyResultCount> &rows, const QString &qrlTitulo, QWidget *parent)
    : vetra::report::ReportPreview(layout(rows, qrlTitulo, vetra::db::mainConnection().serverNow()), parent)
{
    setObjectName(QStringLiteral("frmRelIC20"));
    setWindowTitle(code + QStringLiteral(" - ") + qrlTitulo);
}

TfrmRelIC20::TfrmRelIC20(QWidget *parent)
    : TfrmRelIC20(currentMonthRows(), title, parent)
{
}

QString TfrmRelIC20::currentMonthCode()
{
    // The server's month number, 1 to 12, becomes the laboratory code's month, so the
    // workstation's clock plays no part.
    return vetra::lab_intake::monthCode(vetra::db::mainConnection().serverNow().date().month());
}

vetra::report::PageModel TfrmRelIC20::layout(const QList<MonthlyResultCount> &rows, const QString &qrlTitulo,
                                             const QDateTime &serverNow)
{
    vetra::report::Report report(qrlTitulo);
    const double width = report.contentSize().width();
    vetra::report::Band &heading = report.pageHeader();
    heading.setHeight(vetra::lab_intake::addRicHeading(heading, width, code, qrlTitulo, serverNow));

    vetra::report::Group &district = report.addGroup(QStringLiteral("distrito"));
    vetra::report::Band &districtHeading = district.header().setHeight(kLine + 2);
    districtHeading.addField({0, 1, width, kLine}, QStringLiteral("distrito"))
        .setText(QStringLiteral("Distrito Sanitário : "))
        .setBold();
    // Group scope restarts the sums for each district; the summary below uses report scope for the
    // whole month.
    addTotals(district.footer(), vetra::report::AggregateScope::Group);

    vetra::report::Band &line = report.detail().setHeight(kLine);
    line.addField({10, 0, 70, kLine}, QStringLiteral("descricao"));
    line.addField({80, 0, 25, kLine}, QStringLiteral("quantidade")).setAlignment(Qt::AlignRight);

    addTotals(report.summary(), vetra::report::AggregateScope::Report);

    // Each line carries what it adds to the two totals, so the sums are those of the lines listed.
    vetra::report::MemoryTable table({QStringLiteral("distrito"), QStringLiteral("descricao"), QStringLiteral("quantidade"),
                                      QStringLiteral("entregues"), QStringLiteral("analisadas")});
    for (const MonthlyResultCount &row : rows) {
        // Passed alone, the row yields only its own delivered and analysed counts, which the
        // aggregates then add up.
        const vetra::lab_intake::MonthlyResultTotals adds = vetra::lab_intake::monthlyResultTotals({row});
        table.addRow({row.district, row.description, row.quantity, adds.delivered, adds.analysed});
    }
    return report.layout(table);
}
