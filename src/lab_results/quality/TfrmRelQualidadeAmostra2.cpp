/*
 * Lays out a one-page landscape grid of sample-quality counts from label texts handed in by name.
 * It reads no table itself. layout puts the period and print time under the standard header, then
 * a title band with one column per group name plus a totals column, then six rows of cells, then a
 * two-line footer. The constructor passes the finished page to the preview base, so layout runs
 * before the widget exists and can also be called on its own.
 */
#include "lab_results/quality/TfrmRelQualidadeAmostra2.h"

#include "lab_results/records/reports/SampleQuality.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"

TfrmRelQualidadeAmostra2::TfrmRelQualidadeAmostra2(const QMap<QString, QString> &labels, const QDateTime &printedAt,
                                                   QWidget *parent)
    : vetra::report::ReportPreview(layout(labels, printedAt), parent)
{
    setObjectName(QStringLiteral("frmRelQualidadeAmostra2"));
}

vetra::report::PageModel TfrmRelQualidadeAmostra2::layout(const QMap<QString, QString> &labels, const QDateTime &printedAt)
{
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::Letter);
    report.setOrientation(QPageLayout::Landscape);
    report.setPrintDateTime(printedAt);
    const double width = report.contentSize().width();
    // Each cell's text is looked up in labels by name, and a name the map lacks prints "99999", so
    // a partly filled map still lays out the full grid.
    auto text = [&labels](const QString &name) { return labels.value(name, QStringLiteral("99999")); };

    vetra::report::Band &header =
        vetra::report::addStandardPageHeader(report, QStringLiteral("Rel.:"), title, printedAt.date());
    // The time and period line go just below the standard header, whose height is read before they
    // are added; the band then grows by 7 to hold them.
    double top = header.height();
    header.addLabel({width - 40, top, 40, 5}, printedAt.time().toString(QStringLiteral("HH:mm:ss")))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    header.addLabel({0, top, width - 40, 5}, text(QStringLiteral("qrlPeriodo"))).setBold();
    header.setHeight(top + 7);

    // Row heads, then one column per group and the totals.
    const double head = 38;
    // The width left after the 38-wide heading column is split evenly among
    // sampleQualityGroupCount + 1 columns; for example, 10 groups and 258 of content width give
    // (258 - 38) / 11 = 20 each.
    const double column = (width - head) / (vetra::lab_results::sampleQualityGroupCount + 1);
    const double row = 8;
    vetra::report::Band &grid = report.titleBand();
    grid.addLabel({0, 0, head, row}, QStringLiteral("Distrito:")).setBold();
    const QStringList groups = vetra::lab_results::sampleQualityGroupNames();
    for (int g = 0; g < groups.size(); ++g)
        grid.addLabel({head + g * column, 0, column, row}, groups.at(g)).setBold().setFontSize(7).setAlignment(Qt::AlignHCenter);
    grid.addLabel({head + groups.size() * column, 0, column, row}, QStringLiteral("Totais:"))
        .setBold()
        .setAlignment(Qt::AlignHCenter);

    // A cell's label name is its row prefix followed by the group index, so prefix "qrlH" and
    // group 0 give "qrlH0"; each row's total has a name of its own.
    const struct
    {
        const char *heading;
        const char *cell;  // the cells' prefix, followed by the column digit
        const char *total; // the row's total
    } rows[] = {
        {"Heterogenia:", "qrlH", "qrlTotalH"},     {"Mofada:", "qrlM", "qrlTotalM"},
        {"Corrigida:", "qrlc", "qrlTotalC"},       {"Amostra Devolvida:", "qrlD", "qrlTotalD"},
        {"Total:", "qrlTotal", "qrlTotalT"},       {"Digitado sem Amostra:", "qrlS", "qrlTotalS"},
    };
    double y = row;
    // Each row draws a rule at its top, then its heading, its cells 1.5 down inside the 8-high
    // row, and the bold total; six rows starting at 8 end at y = 56.
    for (const auto &r : rows) {
        grid.addLine({0, y}, {width, y}).setPenWidth(0.1);
        grid.addLabel({0, y + 1.5, head, 5}, QString::fromUtf8(r.heading)).setBold();
        for (int g = 0; g < groups.size(); ++g)
            grid.addLabel({head + g * column, y + 1.5, column, 5}, text(QLatin1String(r.cell) + QString::number(g)))
                .setFontSize(7)
                .setAlignment(Qt::AlignHCenter);
        grid.addLabel({head + groups.size() * column, y + 1.5, column, 5}, text(QLatin1String(r.total)))
            .setFontSize(7)
            .setBold()
            .setAlignment(Qt::AlignHCenter);
        y += row;
    }
    // This rule closes the last row, and the band's height leaves 2 below it.
    grid.addLine({0, y}, {width, y}).setPenWidth(0.1);
    grid.setHeight(y + 2);

    vetra::report::Band &footer = report.pageFooter().setHeight(12);
    footer.addLabel({0, 1, width, 5}, QStringLiteral("Distribuição de amostras e seu percentual em relação o total analisado. "))
        .setFontSize(8);
    footer.addLabel({0, 6, width, 5},
                    QStringLiteral("As amostras apresentadas aqui, já tiveram seu resultado confirmado pelo laboratório."))
        .setFontSize(8);
    // The layout is made against an empty memory table, so the page shows only the label texts
    // placed above.
    return report.layout(vetra::report::MemoryTable());
}
