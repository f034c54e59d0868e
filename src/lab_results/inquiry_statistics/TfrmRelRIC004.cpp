/*
 * Builds the results-by-district report from the rows read for a choice and shows it in the
 * inherited preview. A fixed list of seven columns drives the headings, the detail fields c0 to c6
 * and the totals by index. One extra cell on the right holds each row's positivity. Each row is
 * stored in an in-memory table as the district, the positivity and the counts. Totals are summed
 * here and printed as summary labels; the positivity column gets no total.
 */
#include "lab_results/inquiry_statistics/TfrmRelRIC004.h"

#include "platform/db/Database.h"
#include "lab_results/inquiry_statistics/RicReportLayout.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

#include <functional>

using vetra::lab_results::RicCounts;

namespace {

// Height of one text line and of each detail row.
constexpr double rowHeight = 5;
// Width of the district name column on the left.
constexpr double districtWidth = 60;

// One count column: optional upper heading, lower heading, and the getter used for both the rows
// and the totals.
struct Column
{
    QString head1;
    QString head2;
    std::function<qint64(const RicCounts &)> value;
};

const QList<Column> &columns()
{
    // The shorter lower heading "Indeterm." suits these cells, which are narrower than the monthly
    // report's because of the wider left column and the extra positivity cell.
    static const QList<Column> list{
        {{}, QStringLiteral("Recebidas"), [](const RicCounts &c) { return c.recebidas; }},
        {{}, QStringLiteral("Analisadas"), [](const RicCounts &c) { return c.analisadas; }},
        {QStringLiteral("Não"), QStringLiteral("Reagente"), [](const RicCounts &c) { return c.naoReagente; }},
        {{}, QStringLiteral("Reagente"), [](const RicCounts &c) { return c.reagente; }},
        {{}, QStringLiteral("Indeterm."), [](const RicCounts &c) { return c.indeterminado; }},
        {QStringLiteral("Amostra"), QStringLiteral("Imprópria"), [](const RicCounts &c) { return c.impropria; }},
        {QStringLiteral("Amostra"), QStringLiteral("Devolvida"), [](const RicCounts &c) { return c.devolvida; }},
    };
    return list;
}

} // namespace

TfrmRelRIC004::TfrmRelRIC004(const vetra::lab_results::RicChoice &choice, const QString &selection, QWidget *parent)
    : vetra::report::ReportPreview(layout(vetra::lab_results::readRic004(vetra::db::mainConnection(), choice),
                                          vetra::db::mainConnection().serverNow(), selection),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelRIC004"));
}

vetra::report::PageModel TfrmRelRIC004::layout(const QList<vetra::lab_results::Ric004Row> &rows,
                                               const QDateTime &serverNow, const QString &selection)
{
    vetra::report::Report report(title);
    vetra::lab_results::addRicPageHeader(report, code, title, serverNow, selection);
    const double width = report.contentSize().width();
    // One cell more than there are columns leaves room for the positivity: with a content width of
    // 190, (190 − 60) / 8 = 16.25.
    const double cell = (width - districtWidth) / (columns().size() + 1);

    // Two heading rows plus 2 of spacing. There is no district or group row here.
    vetra::report::Band &heads = report.columnHeader().setHeight(2 * rowHeight + 2);
    // Placed on the second row so it lines up with the lower headings.
    heads.addLabel({0, rowHeight, districtWidth, rowHeight}, QStringLiteral("Distrito")).setBold().setFontSize(8);
    for (int c = 0; c < columns().size(); ++c) {
        const QRectF first(districtWidth + c * cell, 0, cell, rowHeight);
        if (!columns().at(c).head1.isEmpty())
            heads.addLabel(first, columns().at(c).head1).setBold().setFontSize(8).setAlignment(Qt::AlignRight);
        heads.addLabel(first.translated(0, rowHeight), columns().at(c).head2)
            .setBold()
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);
    }
    // The positivity heading sits just after the last count column, at index columns().size().
    heads.addLabel({districtWidth + columns().size() * cell, rowHeight, cell, rowHeight}, QStringLiteral("%"))
        .setBold()
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);

    // The field "pos" is second in each record but printed last on the page. The band binds fields
    // by name, so the two orders can differ.
    QStringList fields{QStringLiteral("Descricao"), QStringLiteral("pos")};
    for (int c = 0; c < columns().size(); ++c)
        fields << QStringLiteral("c%1").arg(c);
    vetra::report::MemoryTable table(fields);
    RicCounts totals;
    for (const auto &row : rows) {
        // positividade() is computed by the row itself; this code only copies its value into the
        // record.
        QVariantList values{row.distrito, row.positividade()};
        for (const Column &column : columns())
            values << column.value(row.counts);
        table.addRow(values);
        totals += row.counts;
    }

    vetra::report::Band &detail = report.detail().setHeight(rowHeight);
    detail.addField({0, 0, districtWidth, rowHeight}, QStringLiteral("Descricao")).setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        detail.addField({districtWidth + c * cell, 0, cell, rowHeight}, QStringLiteral("c%1").arg(c))
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);
    // Uses the same x as the positivity heading, with two decimals.
    detail.addField({districtWidth + columns().size() * cell, 0, cell, rowHeight}, QStringLiteral("pos"),
                    vetra::report::ValueFormat::number(2, false))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);

    vetra::report::Band &summary = report.summary().setHeight(rowHeight + 2);
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addLabel({0, 1, districtWidth, rowHeight}, QStringLiteral("Totais:")).setBold().setFontSize(8);
    // Only the count columns are totalled, so the positivity cell stays empty on the totals line.
    for (int c = 0; c < columns().size(); ++c)
        summary.addLabel({districtWidth + c * cell, 1, cell, rowHeight}, QString::number(columns().at(c).value(totals)))
            .setBold()
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);
    // Each record of the table becomes one detail row.
    return report.layout(table);
}
