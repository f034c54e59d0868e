/*
 * Builds the monthly results report: it reads the rows for a choice from the main connection and
 * lays them out as a page model that the inherited preview shows. A fixed list of eight columns
 * drives the heading rows, the detail fields c0 to c7 and the totals line. Each column has a
 * heading pair and a getter on RicCounts, so headings, details and totals stay aligned by index.
 * Each row becomes one in-memory table record that starts with the month name and the year joined
 * by a slash. The totals are summed from the same rows and printed as fixed labels in the summary
 * band.
 */
#include "lab_results/inquiry_statistics/TfrmRelRIC003.h"

#include "platform/db/Database.h"
#include "lab_results/inquiry_statistics/RicReportLayout.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

#include <functional>

using vetra::lab_results::RicCounts;

namespace {

// Height in report units of one text line, also the step between heading rows and the height of
// each detail row.
constexpr double rowHeight = 5;
// Width of the month/year column on the left; the rest of the content width is split evenly among
// the count columns.
constexpr double monthWidth = 45;

// One count column: an optional upper heading (empty leaves that row blank), the lower heading,
// and the getter that picks the column's count from a row or from the totals.
struct Column
{
    QString head1;
    QString head2;
    std::function<qint64(const RicCounts &)> value;
};

const QList<Column> &columns()
{
    // Built once on first call and then shared. Its order fixes both the on-page order and the cN
    // field names, so reordering it moves headings, details and totals together.
    static const QList<Column> list{
        {{}, QStringLiteral("Recebidas"), [](const RicCounts &c) { return c.recebidas; }},
        {{}, QStringLiteral("Analisadas"), [](const RicCounts &c) { return c.analisadas; }},
        {QStringLiteral("Não"), QStringLiteral("Reagente"), [](const RicCounts &c) { return c.naoReagente; }},
        {{}, QStringLiteral("Reagente"), [](const RicCounts &c) { return c.reagente; }},
        {{}, QStringLiteral("Indeterminado"), [](const RicCounts &c) { return c.indeterminado; }},
        {QStringLiteral("Amostra"), QStringLiteral("Imprópria"), [](const RicCounts &c) { return c.impropria; }},
        {QStringLiteral("Amostra"), QStringLiteral("Devolvida"), [](const RicCounts &c) { return c.devolvida; }},
        {{}, QStringLiteral("Monitorado"), [](const RicCounts &c) { return c.monitorado; }},
    };
    return list;
}

} // namespace

// The rows are read and laid out in the initializer, before the preview is built, so the query
// runs once per construction and the server clock supplies the header's time.
TfrmRelRIC003::TfrmRelRIC003(const vetra::lab_results::RicChoice &choice, const QString &selection,
                             const QString &district, QWidget *parent)
    : vetra::report::ReportPreview(layout(vetra::lab_results::readRic003(vetra::db::mainConnection(), choice),
                                          vetra::db::mainConnection().serverNow(), selection, district),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelRIC003"));
}

vetra::report::PageModel TfrmRelRIC003::layout(const QList<vetra::lab_results::Ric003Row> &rows,
                                               const QDateTime &serverNow, const QString &selection,
                                               const QString &district)
{
    vetra::report::Report report(title);
    vetra::lab_results::addRicPageHeader(report, code, title, serverNow, selection);
    const double width = report.contentSize().width();
    // Example: with a content width of 190, each count column gets (190 − 45) / 8 = 18.125.
    const double cell = (width - monthWidth) / columns().size();

    // Four text rows plus 2 of spacing: the district line, the group row and the two heading rows
    // of each column.
    vetra::report::Band &heads = report.columnHeader().setHeight(4 * rowHeight + 2);
    heads.addLabel({0, 0, width, rowHeight}, QStringLiteral("Distrito: ") + district).setBold().setFontSize(8);
    heads.addLabel({0, rowHeight + 1, monthWidth, rowHeight}, QStringLiteral("Mes/Ano")).setBold().setFontSize(8);
    // This group heading spans the first two count columns (received and analysed); the results
    // group takes the rest of the width.
    heads.addLabel({monthWidth, rowHeight + 1, 2 * cell, rowHeight}, QStringLiteral("No. de Amostras KOLVA"))
        .setBold()
        .setFontSize(8)
        .setAlignment(Qt::AlignHCenter);
    heads.addLabel({monthWidth + 2 * cell, rowHeight + 1, width - monthWidth - 2 * cell, rowHeight},
                   QStringLiteral("Resultados"))
        .setBold()
        .setFontSize(8)
        .setAlignment(Qt::AlignHCenter);
    for (int c = 0; c < columns().size(); ++c) {
        const QRectF first(monthWidth + c * cell, 2 * rowHeight + 1, cell, rowHeight);
        // A column with no upper heading prints only its lower one, so single-word headings sit on
        // the bottom row beside two-word ones.
        if (!columns().at(c).head1.isEmpty())
            heads.addLabel(first, columns().at(c).head1).setBold().setFontSize(8).setAlignment(Qt::AlignRight);
        heads.addLabel(first.translated(0, rowHeight), columns().at(c).head2)
            .setBold()
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);
    }

    // These names must match the fields the detail band binds below: NomeMes first, then c0, c1
    // and so on by column index.
    QStringList fields{QStringLiteral("NomeMes")};
    for (int c = 0; c < columns().size(); ++c)
        fields << QStringLiteral("c%1").arg(c);
    vetra::report::MemoryTable table(fields);
    // Starts as a default-constructed RicCounts and adds every row with +=; with no rows, the
    // totals line shows those default counts.
    RicCounts totals;
    for (const auto &row : rows) {
        // Values follow the field order: the month/year text first, then one count per column.
        QVariantList values{row.nomeMes + QLatin1Char('/') + row.ano};
        for (const Column &column : columns())
            values << column.value(row.counts);
        table.addRow(values);
        totals += row.counts;
    }

    vetra::report::Band &detail = report.detail().setHeight(rowHeight);
    detail.addField({0, 0, monthWidth, rowHeight}, QStringLiteral("NomeMes")).setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        detail.addField({monthWidth + c * cell, 0, cell, rowHeight}, QStringLiteral("c%1").arg(c))
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);

    // A rule at the top and one row of bold totals. The totals use the same getters as the detail
    // band, so each total sits under its column.
    vetra::report::Band &summary = report.summary().setHeight(rowHeight + 2);
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addLabel({0, 1, monthWidth, rowHeight}, QStringLiteral("Totais:")).setBold().setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        summary.addLabel({monthWidth + c * cell, 1, cell, rowHeight}, QString::number(columns().at(c).value(totals)))
            .setBold()
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);
    // The in-memory table feeds the detail band, which prints one row per record.
    return report.layout(table);
}
