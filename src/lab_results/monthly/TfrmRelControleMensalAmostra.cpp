/*
 * Lays out the monthly sample-control report (ZK74102). The constructor reads the months for the
 * session's inquiry number and lays them out with the current local time. layout flattens every
 * month's district lines into one in-memory table in which each row carries both the line's
 * figures and the month's totals. It groups the rows by month index and prints, for each month, a
 * heading band, one detail row per district and a totals footer read from the repeated total
 * columns. The column table drives the headings, the detail and the footer together, so adding a
 * Column adds a cell to each.
 */
#include "lab_results/monthly/TfrmRelControleMensalAmostra.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

#include <functional>

using vetra::lab_results::Zk74102Counts;
using vetra::lab_results::Zk74102Month;

namespace {

// A printed figure: its heading, and how it is read from a count set. The same function reads both
// a district line and the month total.
struct Column
{
    QString head;
    std::function<qint64(const Zk74102Counts &)> value;
};

const QList<Column> &columns()
{
    // Built once on first call. The order here is the print order from left to right, and the
    // field names c0..c10 and t0..t10 follow it.
    static const QList<Column> list{
        {QStringLiteral("Qt. Pacotes:"), [](const Zk74102Counts &c) { return c.pacotes; }},
        {QStringLiteral("AI"), [](const Zk74102Counts &c) { return c.ai; }},
        {QStringLiteral("IN"), [](const Zk74102Counts &c) { return c.in; }},
        {QStringLiteral("MO"), [](const Zk74102Counts &c) { return c.mo; }},
        {QStringLiteral("NR"), [](const Zk74102Counts &c) { return c.nr; }},
        {QStringLiteral("RE"), [](const Zk74102Counts &c) { return c.re; }},
        {QStringLiteral("SA"), [](const Zk74102Counts &c) { return c.sa; }},
        {QStringLiteral("Pendente"), [](const Zk74102Counts &c) { return c.pendente; }},
        {QStringLiteral("Analisada"), [](const Zk74102Counts &c) { return c.analisada(); }},
        {QStringLiteral("Total"), [](const Zk74102Counts &c) { return c.total(); }},
        {QStringLiteral("Devolvidas"), [](const Zk74102Counts &c) { return c.devolvidas; }},
    };
    return list;
}

// The district column's width. The figure columns share the rest of the content width.
constexpr double districtWidth = 48;
constexpr double rowHeight = 5;

} // namespace

TfrmRelControleMensalAmostra::TfrmRelControleMensalAmostra(QWidget *parent)
    : vetra::report::ReportPreview(layout(vetra::lab_results::readZk74102(vetra::db::mainConnection(),
                                                                            vetra::framework::session().vNumInca.trimmed().toInt()),
                                          QDateTime::currentDateTime()),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelControleMensalAmostra"));
}

vetra::report::PageModel TfrmRelControleMensalAmostra::layout(const QList<Zk74102Month> &months,
                                                              const QDateTime &printedAt)
{
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Portrait);
    report.setPrintDateTime(printedAt);
    const double width = report.contentSize().width();
    // For example, with a content width of 180, each of the 11 columns gets (180 − 48) / 11 = 12.
    const double cell = (width - districtWidth) / columns().size();

    vetra::report::Band &header = vetra::report::addStandardPageHeader(report, code, title, printedAt.date());
    // The standard header's own height. The date/time row goes right under it, and the band then
    // grows by that row plus 1.
    const double top = header.height();
    header.addSystem({0, top, width, rowHeight}, vetra::report::SystemData::DateTime)
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    header.setHeight(top + rowHeight + 1);

    // One row per month row and district; a month's figures repeat on each of its rows. The month
    // rows are numbered so two of the same heading stay apart.
    QStringList fields{QStringLiteral("linha"), QStringLiteral("mes"), QStringLiteral("distrito")};
    // Column c gets "cN" for the district's value and "tN" for the month's total. For example, the
    // "Total" column at index 9 becomes c9 and t9.
    for (int c = 0; c < columns().size(); ++c)
        fields << QStringLiteral("c%1").arg(c) << QStringLiteral("t%1").arg(c);
    vetra::report::MemoryTable rows(fields);
    for (int m = 0; m < months.size(); ++m) {
        for (const auto &line : months.at(m).lines) {
            // m, the month's position, is the group key, so two months with the same heading still
            // form separate groups. Each row holds the line's values followed by the month's
            // totals, column by column.
            QVariantList values{m, months.at(m).heading, line.descricao};
            for (const Column &column : columns())
                values << column.value(line.counts) << column.value(months.at(m).total);
            rows.addRow(values);
        }
    }

    // The nested loops add all rows of one month together, so the group key changes only between
    // months.
    vetra::report::Group &group = report.addGroup(QStringLiteral("linha"));
    vetra::report::Band &heads = group.header().setHeight(2 * rowHeight + 2);
    heads.addLabel({0, 0, 40, rowHeight}, QStringLiteral("Mês de referência:")).setBold();
    heads.addField({40, 0, width - 40, rowHeight}, QStringLiteral("mes")).setBold();
    heads.addLabel({0, rowHeight + 1, districtWidth, rowHeight}, QStringLiteral("Distrito Sanitário:")).setBold().setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        heads.addLabel({districtWidth + c * cell, rowHeight + 1, cell, rowHeight}, columns().at(c).head)
            .setBold()
            .setFontSize(7)
            .setAlignment(Qt::AlignRight);

    vetra::report::Band &detail = report.detail().setHeight(rowHeight);
    detail.addField({0, 0, districtWidth, rowHeight}, QStringLiteral("distrito")).setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        detail.addField({districtWidth + c * cell, 0, cell, rowHeight}, QStringLiteral("c%1").arg(c))
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);

    // The footer reads the t fields, which hold the same month total on every row of the group, so
    // the totals do not depend on which row of the group supplies them.
    vetra::report::Band &footer = group.footer().setHeight(rowHeight + 3);
    footer.addLine({0, 0.5}, {width, 0.5});
    footer.addLabel({0, 1, districtWidth, rowHeight}, QStringLiteral("Totais: ")).setBold().setFontSize(8);
    for (int c = 0; c < columns().size(); ++c)
        footer.addField({districtWidth + c * cell, 1, cell, rowHeight}, QStringLiteral("t%1").arg(c))
            .setBold()
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);
    return report.layout(rows);
}
