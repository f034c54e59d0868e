/*
 * Shared pieces of the canine-inquiry statistics reports. ricSelectionLine builds the selection
 * text, and addRicPageHeader puts it on a landscape A4 header with the server time, under the
 * standard rows. ricAreaLayout copies Ric005Row lines into a memory table whose rows also carry
 * their district's sums. It then lays out the district group header, the detail and the group
 * footer over that table.
 */
#include "lab_results/inquiry_statistics/RicReportLayout.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

namespace vetra::lab_results {

namespace {
// Height of one text row; each band's height is built from it.
constexpr double rowHeight = 5;
}

QString ricSelectionLine(const QString &district, const QString &month, const QString &year)
{
    // There is no space after "Regional:", unlike the two other labels.
    return QStringLiteral("Regional:") + district + QStringLiteral(", Mês: ") + month + QStringLiteral(", Ano: ") + year;
}

vetra::report::Band &addRicPageHeader(vetra::report::Report &report, const QString &code, const QString &title,
                                      const QDateTime &serverNow, const QString &selection)
{
    // Page size and orientation are set first, because contentSize() depends on them.
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Landscape);
    report.setPrintDateTime(serverNow);
    const double width = report.contentSize().width();
    vetra::report::Band &header = vetra::report::addStandardPageHeader(report, code, title, serverNow.date());
    // The selection row goes just under the standard header: 75% of the width for the selection,
    // 25% for the right-aligned time. The band then grows by one row plus 1.
    const double top = header.height();
    header.addLabel({0, top, width * 0.75, rowHeight}, selection).setFontSize(8);
    header.addLabel({width * 0.75, top, width * 0.25, rowHeight}, serverNow.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    header.setHeight(top + rowHeight + 1);
    return header;
}

vetra::report::PageModel ricAreaLayout(const QString &code, const QString &title, const QList<Ric005Row> &rows,
                                       const QDateTime &serverNow, const QString &selection)
{
    vetra::report::Report report(title);
    addRicPageHeader(report, code, title, serverNow, selection);
    const double width = report.contentSize().width();
    constexpr double cell = 40;
    // One format shared by the row positivity and the district positivity.
    const vetra::report::ValueFormat ratio = vetra::report::ValueFormat::number(3, false);

    // The district's sums repeat on each of its rows for its footer.
    vetra::report::MemoryTable table({QStringLiteral("distrito"), QStringLiteral("ano"), QStringLiteral("area"),
                                      QStringLiteral("re"), QStringLiteral("total"), QStringLiteral("pos"),
                                      QStringLiteral("somaRe"), QStringLiteral("somaTotal"), QStringLiteral("somaPos")});
    // Districts are grouped by consecutive runs, so each district's rows must be adjacent. Two
    // district A rows, reagents 2 of 10 and 1 of 5, both get somaRe 3, somaTotal 15 and somaPos
    // ricRatio(3, 15).
    for (int first = 0; first < rows.size();) {
        int last = first;
        // Sums are 64-bit, so adding many totals does not overflow an int.
        qint64 re = 0;
        qint64 total = 0;
        while (last < rows.size() && rows.at(last).distrito == rows.at(first).distrito) {
            re += rows.at(last).reagentes;
            total += rows.at(last).total;
            ++last;
        }
        for (int i = first; i < last; ++i) {
            const Ric005Row &row = rows.at(i);
            // The district positivity is ricRatio of the summed counts, not an average of the
            // rows' ratios.
            table.addRow({row.distrito, row.ano, row.area, row.reagentes, row.total, ricRatio(row.reagentes, row.total),
                          re, total, ricRatio(re, total)});
        }
        first = last;
    }

    // The group breaks on the distrito column. The footer reads sums that every row of the
    // district carries, so any of its rows gives the same values.
    vetra::report::Group &group = report.addGroup(QStringLiteral("distrito"));
    // Two rows: the district and year line, then the column titles one unit below.
    vetra::report::Band &heads = group.header().setHeight(2 * rowHeight + 2);
    heads.addLabel({0, 0, 25, rowHeight}, QStringLiteral("Distrito : ")).setBold();
    heads.addField({25, 0, 100, rowHeight}, QStringLiteral("distrito")).setBold();
    heads.addLabel({130, 0, 20, rowHeight}, QStringLiteral("Ano : ")).setBold();
    heads.addField({150, 0, 30, rowHeight}, QStringLiteral("ano")).setBold();
    const QStringList titles{QStringLiteral("Área"), QStringLiteral("Reagentes"), QStringLiteral("Total "),
                             QStringLiteral("Positividade")};
    // Titles sit at c*40 (0, 40, 80, 120), above the detail fields of the same column.
    for (int c = 0; c < titles.size(); ++c)
        heads.addLabel({c * cell, rowHeight + 1, cell, rowHeight}, titles.at(c))
            .setBold()
            .setFontSize(8)
            .setAlignment(Qt::AlignRight);

    vetra::report::Band &detail = report.detail().setHeight(rowHeight);
    detail.addField({0, 0, cell, rowHeight}, QStringLiteral("area")).setFontSize(8).setAlignment(Qt::AlignRight);
    detail.addField({cell, 0, cell, rowHeight}, QStringLiteral("re")).setFontSize(8).setAlignment(Qt::AlignRight);
    detail.addField({2 * cell, 0, cell, rowHeight}, QStringLiteral("total")).setFontSize(8).setAlignment(Qt::AlignRight);
    detail.addField({3 * cell, 0, cell, rowHeight}, QStringLiteral("pos"), ratio).setFontSize(8).setAlignment(Qt::AlignRight);

    // A rule spans the four columns; the sums go under Reagentes, Total and Positividade, and the
    // Área column stays empty.
    vetra::report::Band &footer = group.footer().setHeight(rowHeight + 3);
    footer.addLine({0, 0.5}, {4 * cell, 0.5});
    footer.addField({cell, 1, cell, rowHeight}, QStringLiteral("somaRe")).setBold().setFontSize(8).setAlignment(Qt::AlignRight);
    footer.addField({2 * cell, 1, cell, rowHeight}, QStringLiteral("somaTotal")).setBold().setFontSize(8).setAlignment(Qt::AlignRight);
    footer.addField({3 * cell, 1, cell, rowHeight}, QStringLiteral("somaPos"), ratio)
        .setBold()
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    Q_UNUSED(width)
    return report.layout(table);
}

} // namespace vetra::lab_results
