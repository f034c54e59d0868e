/*
 * Builds the two BCMRI workbooks in memory and writes a finished one to disk. planilhaBCMRI puts
 * two merged title rows and a wrapped heading row on top, then one row per BonusRow, then the team
 * mean, the generation time, the filters and the field descriptions. planilhaBCMRIDistrito instead
 * puts the district and period above a heading row without BM. Both share the helpers below for
 * borders, merged titles, widths and rows written from column 1. exportBonusWorkbook hands a
 * finished workbook to XlsxWriter and turns a SheetError into the failure message and false.
 */
#include "spraying/bonus/BonusWorkbooks.h"

#include "platform/sheet/SheetError.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/MessageService.h"

namespace vetra::spraying {

namespace {

using vetra::sheet::BorderStyle;
using vetra::sheet::HorizontalAlignment;
using vetra::sheet::Worksheet;

const QString title = QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores ");
// The cells take a plain line feed where the wrapped heading has CR LF.
QString cellLines(const QString &wrapped)
{
    QString text = wrapped;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Puts a thin bottom edge on every cell from column 1 through lastColumn, so the line spans the
// full table even under empty cells.
void bottomBorder(Worksheet &sheet, int row, int lastColumn)
{
    for (int c = 1; c <= lastColumn; ++c)
        sheet.cell(row, c).setBorder(BorderStyle::Thin, Qt::BottomEdge);
}

// Merges the row across all columns but styles only the first cell, which holds the merged
// content.
void titleRow(Worksheet &sheet, int row, int lastColumn, const QString &text)
{
    sheet.merge(row, 1, row, lastColumn);
    sheet.cell(row, 1).setValue(text).setBold().setFontSize(13).setAlignment(HorizontalAlignment::Center);
}

// Applies the widths to columns 1, 2, 3 and so on in list order; a shorter list leaves the later
// columns untouched.
void setWidths(Worksheet &sheet, std::initializer_list<double> widths)
{
    int c = 0;
    for (double w : widths)
        sheet.setColumnWidth(++c, w);
}

QString agentText(const BonusRow &r)
{
    return r.agent.isNull() ? QString() : r.agent.toString();
}

// The figures from "Dias trabalhados" to "Média diária BCMRI", as text.
QStringList figures(const BonusRow &r)
{
    // Returns ten values in heading order: the counts as plain integers and the two BCMRI figures
    // through hundredthsText.
    return {QString::number(r.days),    QString::number(r.visited),  QString::number(r.peri),
            QString::number(r.intra),   QString::number(r.periIntra), QString::number(r.closed),
            QString::number(r.refused), QString::number(r.sprayed),  hundredthsText(r.weighted),
            hundredthsText(r.dailyMean)};
}

void writeRow(Worksheet &sheet, int row, const QStringList &values)
{
    for (int c = 0; c < values.size(); ++c)
        sheet.cell(row, c + 1).setValue(values.at(c));
}

} // namespace

vetra::sheet::Workbook planilhaBCMRI(const std::vector<BonusRow> &rows, const QDateTime &serverNow,
                                     const QString &filters, const BonusWeights &weights)
{
    constexpr int columns = 13;
    vetra::sheet::Workbook book;
    Worksheet &sheet = book.addSheet(bonusSheetName);
    titleRow(sheet, 1, columns, QStringLiteral("Vetra - Zelmora"));
    titleRow(sheet, 2, columns, title);
    bottomBorder(sheet, 2, columns);

    // Each pair is a heading and a wrap width. A width of 0 keeps the heading as written; any
    // other width lets wrapText break it, and cellLines turns those breaks into cell line feeds.
    const std::pair<const char *, int> headings[] = {
        {"BM", 0},
        {"Código ACE", 0},
        {"Nome ACE", 0},
        {"Dias trabalhados", 10},
        {"Imóveis visitados", 10},
        {"Peri domicílio", 10},
        {"Intra domicílio", 10},
        {"Peri e intra domicílio", 13},
        {"Imóveis fechada", 10},
        {"Imóveis recusada", 10},
        {"Imóveis borrifados", 10},
        {"Imóveis borrifados p/BCMRI", 20},
        {"Média diária borrifação BCMRI", 20},
    };
    for (int c = 0; c < columns; ++c) {
        const QString text = QString::fromUtf8(headings[c].first);
        sheet.cell(3, c + 1)
            .setValue(headings[c].second > 0 ? cellLines(wrapText(text, headings[c].second)) : text)
            .setAlignment(HorizontalAlignment::Center);
    }
    // Height 30 gives the wrapped headings room for more than one line.
    sheet.setRowHeight(3, 30);
    bottomBorder(sheet, 3, columns);
    setWidths(sheet, {10, 10, 35, 19, 19, 10, 10, 14, 11, 11, 20, 25, 20});

    // Data starts at row 4. With two agents, the rows fill 4 and 5, the border goes under 5, the
    // mean lands on 6 and the date on 7. With no agents, row stays 3 and the border is drawn again
    // under the headings.
    int row = 3;
    for (const BonusRow &r : rows)
        writeRow(sheet, ++row, QStringList{r.bm, agentText(r), r.name} + figures(r));
    bottomBorder(sheet, row, columns);

    const std::optional<qint64> mean = teamMean(rows);
    // When teamMean gives nothing, the cell shows the error text instead of a number.
    sheet.cell(++row, 1).setValue(mean ? QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: ") + hundredthsText(*mean)
                                             + QLatin1Char(' ')
                                       : QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: Erro ao calcular"));
    sheet.cell(++row, 1).setValue(QStringLiteral("Relatório gerado em: ")
                                  + serverNow.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    const QString filterLine = QStringLiteral("Filtros utilizados: ") + filters;
    // Cuts the filter line into pieces of 220 characters, one row each: 500 characters take rows
    // of 220, 220 and 60. The prefix alone ensures at least one row.
    for (qsizetype at = 0; at < filterLine.size(); at += 220)
        sheet.cell(++row, 1).setValue(filterLine.mid(at, 220));
    for (const QString &line : sheetDescriptions(weights))
        sheet.cell(++row, 1).setValue(line);
    return book;
}

vetra::sheet::Workbook planilhaBCMRIDistrito(const std::vector<BonusRow> &rows, const QString &districtItem,
                                             const QDate &from, const QDate &to)
{
    // Uses twelve columns because the BM column is dropped, leaving agent, name and the ten
    // figures.
    constexpr int columns = 12;
    vetra::sheet::Workbook book;
    Worksheet &sheet = book.addSheet(bonusSheetName);
    titleRow(sheet, 1, columns, title);
    sheet.cell(2, 1).setValue(QStringLiteral("Distrito:"));
    sheet.cell(2, 2).setValue(districtItem);
    sheet.cell(3, 1).setValue(QStringLiteral("Dt. inicial:"));
    sheet.cell(3, 2).setValue(from.toString(QStringLiteral("dd/MM/yyyy")));
    sheet.cell(4, 1).setValue(QStringLiteral("Dt. Final:"));
    sheet.cell(4, 2).setValue(to.toString(QStringLiteral("dd/MM/yyyy")));
    bottomBorder(sheet, 4, columns);
    writeRow(sheet, 5,
             {QStringLiteral("Código ACE"), QStringLiteral("Nome ACE"), QStringLiteral("Dias trabalhados"),
              QStringLiteral("Imóveis visitados"), QStringLiteral("Peri"), QStringLiteral("Intra"),
              QStringLiteral("Peri e intra"), QStringLiteral("Fechada"), QStringLiteral("Recusada"),
              QStringLiteral("Imóveis trabalhado"), QStringLiteral("Imóveis trabalhados BCMRI"),
              QStringLiteral("Média diária BCMRI")});
    bottomBorder(sheet, 5, columns);
    setWidths(sheet, {10, 35, 19, 19, 10, 10, 14, 11, 11, 20, 25, 25});
    int row = 5;
    for (const BonusRow &r : rows)
        writeRow(sheet, ++row, QStringList{agentText(r), r.name} + figures(r));
    bottomBorder(sheet, row, columns);
    return book;
}

// Only SheetError is caught here; any other exception from the writer reaches the caller.
bool exportBonusWorkbook(const vetra::sheet::Workbook &workbook, const QString &fileName, QWidget *parent)
{
    try {
        vetra::sheet::XlsxWriter::exportAndOpen(workbook, fileName);
        return true;
    } catch (const vetra::sheet::SheetError &) {
        vetra::ui::messages().info(bonusSheetFailure, parent);
        return false;
    }
}

} // namespace vetra::spraying
