/*
 * Lays out report 411 from the rows of the statistics table, with a print time taken from the
 * database server and the district and unit type passed in. The constructor reads the table at the
 * path and hands the finished page model to the preview.
 */
#include "larval/statistics/TFrmRela411.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

namespace {

// Height of one text line; the title band stacks its four lines at 1, 6, 11 and 16.
constexpr double kLine = 5;

QDateTime printTime()
{
    vetra::db::Database *db = vetra::db::findMainConnection();
    // Server time when a main connection exists, otherwise the local clock.
    return db ? db->serverNow() : QDateTime::currentDateTime();
}

} // namespace

TFrmRela411::TFrmRela411(const QString &path, const QString &district, const QString &unitType, QWidget *parent)
    : vetra::report::ReportPreview(layout(vetra::larval::ProductionStatistics::read(path), printTime(), district, unitType),
                                   parent)
{
    setObjectName(QStringLiteral("FrmRela411"));
}

vetra::report::PageModel TFrmRela411::layout(const QList<vetra::larval::ProductionRow> &rows, const QDateTime &now,
                                             const QString &district, const QString &unitType)
{
    vetra::report::Report report(title);
    report.setPrintDateTime(now);
    vetra::report::addStandardPageHeader(report, code, title, now.date());
    const double width = report.contentSize().width();

    // The period is read from the first row only, since the screen writes the same start and end
    // into every row; an empty table prints blank dates.
    const QString start = rows.isEmpty() ? QString() : rows.first().startText;
    const QString end = rows.isEmpty() ? QString() : rows.first().endText;
    vetra::report::Band &head = report.titleBand();
    head.addLabel({0, 1, 25, kLine}, QStringLiteral("Ações de Controle")).setBold();
    head.addLabel({0, 1 + kLine, 35, kLine}, QStringLiteral("Data de início:"));
    head.addLabel({35, 1 + kLine, 40, kLine}, start);
    head.addLabel({80, 1 + kLine, 35, kLine}, QStringLiteral("Data de final:"));
    head.addLabel({115, 1 + kLine, 40, kLine}, end);
    head.addLabel({0, 1 + 2 * kLine, 35, kLine}, QStringLiteral("Distrito Sanitário :"));
    head.addLabel({35, 1 + 2 * kLine, width - 35, kLine}, district);
    head.addLabel({0, 1 + 3 * kLine, 35, kLine}, QStringLiteral("Tipo Local :"));
    head.addLabel({35, 1 + 3 * kLine, 40, kLine}, unitType);
    // 2 + 4 × 5 = 22, one unit below the bottom of the fourth line.
    head.setHeight(2 + 4 * kLine);

    // The quantity column takes the last 30 units of the width, right-aligned, and the process
    // column takes the rest.
    const double quantityWidth = 30;
    vetra::report::Band &columns = report.columnHeader().setHeight(kLine + 1);
    columns.addLabel({0, 0, width - quantityWidth, kLine}, QStringLiteral("Processo")).setBold();
    columns.addLabel({width - quantityWidth, 0, quantityWidth, kLine}, QStringLiteral("Quantidade")).setBold().setAlignment(Qt::AlignRight);
    vetra::report::Band &line = report.detail().setHeight(kLine);
    line.addField({0, 0, width - quantityWidth, kLine}, QStringLiteral("PROCESSO"));
    line.addField({width - quantityWidth, 0, quantityWidth, kLine}, QStringLiteral("QUANTIDADE")).setAlignment(Qt::AlignRight);
    // Page number in the last 40 units of the footer.
    report.pageFooter().setHeight(kLine).addSystem({width - 40, 0, 40, kLine}, vetra::report::SystemData::PageNumber,
                                                   QStringLiteral("Página: "));

    // The detail fields find PROCESSO and QUANTIDADE by these column names; the date columns are
    // not placed in the detail band.
    vetra::report::MemoryTable table({QStringLiteral("DT_INICIO"), QStringLiteral("DT_FINAL"), QStringLiteral("PROCESSO"),
                                      QStringLiteral("QUANTIDADE")});
    for (const vetra::larval::ProductionRow &r : rows)
        table.addRow({r.startText, r.endText, r.process, r.quantity});
    return report.layout(table);
}
