/*
 * Reads the conference sheet for the session's inquiry and turns it into the landscape report's
 * pages. The constructor builds its pages from layout before the preview base exists, so the
 * caller reads the sheet with read first and passes it in. layout places the page header, the
 * column headings, one detail line per sample, a thin group header whenever numboletim changes,
 * the totals summary and the page number. It then binds them to a MemoryTable with one row per
 * ConferenceLine.
 */
#include "lab_intake/printing/TfrmRelConferencia.h"

#include "framework/Session.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/TextFit.h"
#include "platform/ui/Formats.h"

using vetra::lab_intake::ConferenceLine;
using vetra::lab_intake::ConferenceSelection;
using vetra::lab_intake::ConferenceSheet;

namespace {

const QString title = QStringLiteral(" - Relatório de conferência  ");

// Field order of the row table. The values added per line follow this same order, and numboletim
// is used only by the group, never shown as a column.
const QStringList lineFields{
    QStringLiteral("numboletim"),     QStringLiteral("QRDBText2"),      QStringLiteral("qrlMaterial1"),
    QStringLiteral("qrlMetodo1"),     QStringLiteral("qrlResult1"),     QStringLiteral("qrlMaterial2"),
    QStringLiteral("qrlMetodo2"),     QStringLiteral("qrlResult2"),     QStringLiteral("qrlResultFinal"),
    QStringLiteral("qrlObs"),         QStringLiteral("qrlData"),        QStringLiteral("qrlUsuario"),
    QStringLiteral("qrlQualidadeAmostra"),
};

} // namespace

TfrmRelConferencia::TfrmRelConferencia(const ConferenceSheet &sheet, QWidget *parent)
    : vetra::report::ReportPreview(layout(sheet), parent)
{
    setObjectName(QStringLiteral("frmRelConferencia"));
}

ConferenceSheet TfrmRelConferencia::read(vetra::db::Database &db, const ConferenceSelection &selection)
{
    // The session's inquiry number is trimmed and converted with QString::toInt, which gives 0
    // when the text is not a whole number.
    return vetra::lab_intake::readConferenceSheet(db, vetra::framework::session().vNumInca.trimmed().toInt(), selection);
}

vetra::report::PageModel TfrmRelConferencia::layout(const ConferenceSheet &sheet)
{
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Landscape);
    report.setPrintDateTime(sheet.printedAt);
    // Width of the printable area in mm; the right-aligned "Rel.:" and page-number labels and the
    // full-width lines are placed from it.
    const double width = report.contentSize().width();

    vetra::report::Band &header = report.pageHeader();
    header.addLabel({0, 0, 45, 5}, vetra::ui::formatDateTime(sheet.printedAt)).setFontSize(8);
    header.addLabel({50, 0, 60, 5}, QStringLiteral("VETRA - Zelmora")).setBold();
    header.addLabel({110, 0, 90, 5}, title).setBold();
    header.addLabel({width - 30, 0, 30, 5}, QStringLiteral("Rel.:0000")).setAlignment(Qt::AlignRight);
    header.addLabel({0, 7, width, 5}, sheet.headerLine()).setAutoStretch().setFontSize(8);

    // Column headings and the detail's columns share their places.
    struct Column
    {
        const char *field;
        const char *heading;
        double width;
    };
    // Columns are laid left to right, each starting where the previous one ended, so their widths
    // add up to 270 mm. "Qualidade", for example, starts at x = 240.
    const Column columns[] = {
        {"QRDBText2", " Amostra  -  Nome ", 58},  {"qrlMaterial1", " 1ºMat.bio. ", 22},
        {"qrlMetodo1", " 1ºMétodo ", 18},          {"qrlResult1", " 1ºResult ", 16},
        {"qrlMaterial2", " 2ºMat.bio. ", 22},      {"qrlMetodo2", " 2ºMétodo ", 18},
        {"qrlResult2", " 2ºResult ", 16},          {"qrlResultFinal", "Res.final ", 16},
        {"qrlObs", "Obs", 18},                     {"qrlData", "Dt.conf. ", 20},
        {"qrlUsuario", "Usuário", 16},             {"qrlQualidadeAmostra", "Qualidade", 30},
    };
    // A value longer than its column (a dog's name, a catalogue's material or method) goes on under
    // itself short of the next column, and the line grows. Each line keeps a millimetre above it,
    // so one that grew stays apart from the next; the headings and the line between bulletins give
    // up the half millimetre this adds, so every line prints where it always did.
    constexpr double gap = 1;
    // 6.5 mm tall, so the rule drawn at y 6.5 below sits on the band's bottom edge.
    vetra::report::Band &headings = report.columnHeader().setHeight(7 - gap / 2);
    vetra::report::Band &detail = report.detail().setHeight(5);
    double x = 0;
    for (const Column &c : columns) {
        headings.addLabel({x, 1, c.width, 5}, QString::fromUtf8(c.heading)).setBold().setFontSize(8);
        // The field sits 1 mm down in the 5 mm line and is kTextGap narrower than its column, so
        // stretched text stays clear of the next column's text.
        detail.addField({x, gap, c.width - vetra::report::kTextGap, 5 - gap}, QString::fromLatin1(c.field))
            .setFontSize(8)
            .setAutoStretch();
        x += c.width;
    }
    headings.addLine({0, 6.5}, {width, 6.5});

    // A thin line between bulletins.
    report.addGroup(QStringLiteral("numboletim")).header().setHeight(1).addLine({0, gap}, {width, gap}).setPenWidth(0.1);

    // The summary label moves down by half the gap, matching the half millimetre taken from the
    // headings.
    report.summary().setHeight(7).addLabel(
        {0, 1.5 + gap / 2, width, 5},
        QStringLiteral("Total boletim:") + QString::number(sheet.qtBoletim) + QStringLiteral(" Total amostra:")
            + QString::number(sheet.qtAmostra) + QStringLiteral("  "));

    report.pageFooter().setHeight(7).addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber,
                                               QStringLiteral("Pag.:"));

    vetra::report::MemoryTable rows(lineFields);
    // Each line's values are added in lineFields order; swapping one here would print a value
    // under the wrong heading.
    for (const ConferenceLine &line : sheet.lines) {
        rows.addRow({line.numboletim, line.QRDBText2, line.qrlMaterial1, line.qrlMetodo1, line.qrlResult1,
                     line.qrlMaterial2, line.qrlMetodo2, line.qrlResult2, line.qrlResultFinal, line.qrlObs,
                     line.qrlData, line.qrlUsuario, line.qrlQualidadeAmostra});
    }
    return report.layout(rows);
}
