/*
 * Lays out the agents' bonus report as a landscape page model and shows it in a modal preview.
 * Each row is copied into a MemoryTable whose fields are named c0, c1 and so on after positions in
 * the columns table, so rowValues, the heading labels and the detail fields must all keep that
 * order. columnWidths sizes each column to at least its printed heading plus kColumnGap and gives
 * the name column the rest of the page. The cell lambda turns a column index into a rectangle
 * inset by half the gap on each side. The summary band prints qrmDescricao, which combines
 * teamMean, the filters and reportDescriptions.
 */
#include "spraying/bonus/TfrmRelBonificacaoBCMRI.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

#include <cmath>

using namespace vetra::spraying;

namespace {

struct Column
{
    const char *heading; // lines split at '\n'
    double width;        // at least, for the values; 0 for the name, which takes what is left
    // When true, the heading and values are right-aligned; when false, they are left-aligned and
    // the detail field may stretch downward.
    bool number;
};
// Thirteen entries whose order must match rowValues, since field cN takes the N-th value.
const Column columns[] = {
    {"BM", 20, false},
    {"Cód. ACE", 14, true},
    {"Nome ACE", 0, false},
    {"Dias\ntrabalhados", 17, true},
    {"Imóveis\nVisitados", 16, true},
    {"Peridomicílio", 22, true},
    {"Intradomicílio", 22, true},
    {"Peri e\nIntradomicílio", 22, true},
    {"Imóveis\nFechados", 16, true},
    {"Imóveis\nRecusados", 17, true},
    {"Imóveis\nBorrifados", 17, true},
    {"Imóveis\nBorrifados p/\nBCMRI", 17, true},
    {"Média Diária\nBorrifação\nBCMRI", 17, true},
};
// Columns side by side on a payroll document must never run into each other (a right-aligned
// code was printed against the name after it): each is as wide as its heading needs, and its
// texts keep half of this gap from either side.
constexpr double kColumnGap = 2;

// Serves both for measuring headings in columnWidths and for drawing them in build, so the
// measured width matches the printed one.
vetra::report::ReportItem headingStyle()
{
    vetra::report::ReportItem style;
    style.setBold().setFontSize(7);
    return style;
}

// The columns' widths across the page: each as its heading needs, the name the rest.
QList<double> columnWidths(double pageWidth)
{
    const QFont headingFont = headingStyle().font();
    QList<double> widths;
    double used = 0;
    for (const Column &c : columns) {
        // Example: a heading measuring 14.3 plus the gap of 2 gives 16.3, which rounds up to 17;
        // with a declared width of 16, the column gets 17.
        const double heading = vetra::report::printedWidthMm(QString::fromUtf8(c.heading), headingFont) + kColumnGap;
        // The name column counts as 0 here, so used holds only the fixed columns.
        widths << (c.width > 0 ? qMax(c.width, std::ceil(heading)) : 0);
        used += widths.last();
    }
    for (int c = 0; c < widths.size(); ++c) {
        if (columns[c].width == 0)
            widths[c] = pageWidth - used;
    }
    return widths;
}

// Returns thirteen values in the order of the columns table; a null agent prints as an empty cell.
QStringList rowValues(const BonusRow &r)
{
    return {r.bm,
            r.agent.isNull() ? QString() : r.agent.toString(),
            r.name,
            QString::number(r.days),
            QString::number(r.visited),
            QString::number(r.peri),
            QString::number(r.intra),
            QString::number(r.periIntra),
            QString::number(r.closed),
            QString::number(r.refused),
            QString::number(r.sprayed),
            hundredthsText(r.weighted),
            hundredthsText(r.dailyMean)};
}

} // namespace

TfrmRelBonificacaoBCMRI::TfrmRelBonificacaoBCMRI(std::vector<BonusRow> rows, const BonusWeights &weights,
                                                 const QString &filters, const QDateTime &serverNow)
    : m_rows(std::move(rows))
    , m_weights(weights)
    , m_filters(filters)
    , m_serverNow(serverNow)
{
}

QStringList TfrmRelBonificacaoBCMRI::qrmDescricao() const
{
    const std::optional<qint64> mean = teamMean(m_rows);
    // Wraps the mean line at 36, or the error text at 51 when teamMean gives nothing. The label is
    // then wrapped again at 37 together with "Filtros utilizados: ", and the filters are appended
    // unwrapped. Splitting at CR LF yields the memo lines, which precede the descriptions.
    QString text = mean ? wrapText(QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: ") + hundredthsText(*mean)
                                       + QStringLiteral("  "),
                                   36)
                        : wrapText(QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: Erro ao calcular  ."), 51);
    text = wrapText(text + QStringLiteral("Filtros utilizados: "), 37) + m_filters;
    return text.split(QStringLiteral("\r\n")) + reportDescriptions(m_weights);
}

vetra::report::PageModel TfrmRelBonificacaoBCMRI::build() const
{
    QStringList fields;
    // Creates field names c0 to c12, one for each column position.
    for (int c = 0; c < int(std::size(columns)); ++c)
        fields << QStringLiteral("c%1").arg(c);
    vetra::report::MemoryTable table(fields);
    for (const BonusRow &r : m_rows) {
        QVariantList values;
        for (const QString &v : rowValues(r))
            values << v;
        table.addRow(values);
    }

    vetra::report::Report report(QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores"));
    report.setOrientation(QPageLayout::Landscape);
    report.setPrintDateTime(m_serverNow);
    // Every rectangle below is measured against this content width.
    const double width = report.contentSize().width();

    vetra::report::Band &header = report.pageHeader();
    // Stacks three right-aligned lines, 4 apart, in a block 60 wide at the right edge.
    header.addLabel({width - 60, 0, 60, 4}, QStringLiteral("KIRVANTE")).setFontSize(8).setAlignment(Qt::AlignRight);
    header.addLabel({width - 60, 4, 60, 4}, QStringLiteral("Rel.: 687")).setFontSize(8).setAlignment(Qt::AlignRight);
    header.addLabel({width - 60, 8, 60, 4}, m_serverNow.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    // Centres the title between 60 and width minus 60, so it never reaches the right-hand block.
    header.addLabel({60, 0, width - 120, 7}, QStringLiteral("Vetra - Zelmora")).setBold().setFontSize(14)
        .setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 8, width, 5},
                    QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores   Controle "
                                   "Químico Leishmaniose Visceral"))
        .setBold()
        .setFontSize(9)
        .setAlignment(Qt::AlignHCenter);
    // Draws the rule at 14; the headings start at 15 and are 11 high, ending at 26 within the
    // header height of 27.
    header.addLine({0, 14}, {width, 14}).setPenWidth(0.3);
    const QList<double> widths = columnWidths(width);
    // Computes x as the sum of the widths before column c. Example: with widths 20 and 17 before
    // it, column 2 starts at 37, and its rectangle runs from 38 with width widths[2] minus 2.
    const auto cell = [&widths](int c, double top, double height) {
        double x = 0;
        for (int before = 0; before < c; ++before)
            x += widths[before];
        return QRectF(x + kColumnGap / 2, top, widths[c] - kColumnGap, height);
    };
    const vetra::report::ReportItem heading = headingStyle();
    for (int c = 0; c < int(std::size(columns)); ++c) {
        header.addLabel(cell(c, 15, 11), QString::fromUtf8(columns[c].heading))
            .setBold(heading.bold)
            .setFontSize(heading.fontSize)
            .setAlignment(columns[c].number ? Qt::AlignRight : Qt::AlignLeft);
    }
    header.setHeight(27);

    vetra::report::Band &line = report.detail().setHeight(5);
    for (int c = 0; c < int(std::size(columns)); ++c) {
        vetra::report::ReportItem &value = line.addField(cell(c, 0, 5), fields.at(c)).setFontSize(7)
            .setAlignment(columns[c].number ? Qt::AlignRight : Qt::AlignLeft);
        // A name longer than its column goes on under itself, never into the next column.
        if (!columns[c].number)
            value.setAutoStretch();
    }

    vetra::report::Band &summary = report.summary();
    // The band is 8 high, but the stretching, word-wrapped label lets the memo grow to as many
    // lines as it needs.
    summary.addLabel({0, 2, width, 5}, qrmDescricao().join(QLatin1Char('\n')))
        .setFontSize(8)
        .setWordWrap()
        .setAutoStretch();
    summary.setHeight(8);

    vetra::report::Band &footer = report.pageFooter();
    footer.addSystem({width - 40, 0, 40, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pagina: "))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    footer.setHeight(6);
    return report.layout(table);
}

void TfrmRelBonificacaoBCMRI::preview(QWidget *parent) const
{
    // Builds the page model on each call and blocks until the preview closes.
    vetra::report::ReportPreview preview(build(), parent);
    preview.setObjectName(QStringLiteral("frmRelBonificacaoBCMRI"));
    preview.exec();
}
