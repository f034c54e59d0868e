/*
 * Lays out RIC21 from MonthlyDiagnosisCount rows read for the session's inquiry and a month code,
 * which is the server's current month when none is given. Each district starts a new page whose
 * column header names it, and each line shows a month description with its released, returned and
 * without-material counts. read takes the main connection for both the rows and the server time
 * before the preview base is built.
 */
#include "lab_intake/inquiry_reports/TfrmRelIC21.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/inquiry_reports/RicHeading.h"
#include "lab_intake/inquiry_reports/TfrmRelIC20.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

using vetra::lab_intake::MonthlyDiagnosisCount;

namespace {

constexpr double kLine = 5;
// The month column is 50 mm wide and each count column 25 mm, so column i starts at 50 + 25*i;
// e.g. the third starts at 100.
constexpr double kMonth = 50;
constexpr double kCount = 25;

vetra::report::PageModel read(const QString &monthCode)
{
    vetra::db::Database &db = vetra::db::mainConnection();
    return TfrmRelIC21::layout(
        vetra::lab_intake::monthlyDiagnosisCounts(db, vetra::lab_intake::sessionInquiry(), monthCode), db.serverNow());
}

} // namespace

TfrmRelIC21::TfrmRelIC21(const QString &monthCode, QWidget *parent)
    : vetra::report::ReportPreview(read(monthCode), parent)
{
    setObjectName(QStringLiteral("frmRelIC21"));
    // The title is the fixed one, whatever month was read.
    setWindowTitle(code + QStringLiteral(" - ") + title);
}

// Opened with no month chosen, the form shows the server's current month, as RIC20 does.
TfrmRelIC21::TfrmRelIC21(QWidget *parent)
    : TfrmRelIC21(TfrmRelIC20::currentMonthCode(), parent)
{
}

vetra::report::PageModel TfrmRelIC21::layout(const QList<MonthlyDiagnosisCount> &rows, const QDateTime &serverNow)
{
    vetra::report::Report report(title);
    const double width = report.contentSize().width();
    vetra::report::Band &heading = report.titleBand();
    heading.setHeight(vetra::lab_intake::addRicHeading(heading, width, code, title, serverNow));

    // The heading names the district of the page's first line: each district starts its own
    // page, so that is every line's district.
    report.addGroup(QStringLiteral("numdistrito")).setForceNewPage();
    vetra::report::Band &columns = report.columnHeader().setHeight(kLine + 2);
    columns.addField({0, 1, kMonth, kLine}, QStringLiteral("numdistrito")).setBold();
    const QStringList headings{QStringLiteral("Analisada"), QStringLiteral("Devolvida"), QStringLiteral("Sem Amostra"),
                               QStringLiteral("NE"),        QStringLiteral("RE"),        QStringLiteral("IN")};
    for (int i = 0; i < headings.size(); ++i)
        columns.addLabel({kMonth + i * kCount, 1, kCount, kLine}, headings.at(i)).setBold().setAlignment(Qt::AlignRight);

    vetra::report::Band &line = report.detail().setHeight(kLine);
    line.addField({0, 0, kMonth, kLine}, QStringLiteral("mes_descricao"));
    const QStringList counts{QStringLiteral("analisadas"), QStringLiteral("devolvidas"), QStringLiteral("sem_amostra")};
    for (int i = 0; i < counts.size(); ++i)
        line.addField({kMonth + i * kCount, 0, kCount, kLine}, counts.at(i)).setAlignment(Qt::AlignRight);

    // The count names double as table columns, so the detail fields and the data match.
    vetra::report::MemoryTable table({QStringLiteral("numdistrito"), QStringLiteral("mes_descricao"), counts.at(0),
                                      counts.at(1), counts.at(2)});
    for (const MonthlyDiagnosisCount &row : rows)
        table.addRow({row.district, row.monthDescription, row.released, row.returned, row.withoutMaterial});
    return report.layout(table);
}
