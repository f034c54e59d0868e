/*
 * Builds the "Protocolo de Amostras" pages and runs the print sequence for a typed protocol
 * number. printSequence converts the number, counts the protocol's bulletins, fetches their rows
 * and opens the form. The form's constructor reads the printout from the main connection and lays
 * it out before the preview base is built. In layout, each ProtocolBand is one row of the main
 * data (bandRows). A sub-detail then asks for a separate table per band (lineRows) with that
 * band's sample lines. slotField builds every field name, so the band's fields and the tables'
 * columns match by construction.
 */
#include "lab_intake/printing/TfrmRelProtocolo2.h"

#include "framework/Session.h"
#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/protocols/ProtocolLists.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

using vetra::lab_intake::ProtocolBand;
using vetra::lab_intake::ProtocolBulletinRow;
using vetra::lab_intake::ProtocolPrintout;
using vetra::lab_intake::ProtocolSlot;

namespace {

const QString title = QStringLiteral("Protocolo de Amostras");
constexpr int slotCount = ProtocolBand::slotCount;

QString slotField(const char *name, int slot)
{
    // Slots are counted from 0 but named from 1: slot 0 of "lblBoletim" is "lblBoletim1".
    return QStringLiteral("%1%2").arg(QLatin1String(name)).arg(slot + 1);
}

// The printout's page, A4 portrait; also what the slot width is measured on.
vetra::report::Report portraitReport()
{
    // Shared by layout and slotWidth, so the width slotWidth reports is the one the bands are laid
    // out on.
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Portrait);
    return report;
}

// The bands as rows of the main data, the lines of each band as its sub-detail's rows.
vetra::report::MemoryTable bandRows(const QList<ProtocolBand> &bands)
{
    QStringList fields;
    // Fields alternate per slot: lblBoletim1, qrlBoletim1, lblBoletim2, qrlBoletim2 and so on.
    for (int k = 0; k < slotCount; ++k)
        fields << slotField("lblBoletim", k) << slotField("qrlBoletim", k);
    vetra::report::MemoryTable table(fields);
    for (const ProtocolBand &band : bands) {
        QVariantList values;
        // Each slot gives its caption then its number, the same alternation as the field names.
        for (const ProtocolSlot &slot : band.places)
            values << slot.caption() << slot.number();
        table.addRow(values);
    }
    return table;
}

std::shared_ptr<const vetra::report::DataSource> lineRows(const ProtocolBand &band)
{
    QStringList fields;
    for (int k = 0; k < slotCount; ++k)
        fields << slotField("qrlEscravo", k) << slotField("qrlNomeCao", k);
    auto table = std::make_shared<vetra::report::MemoryTable>(fields);
    // The bound slot has no samples, so the table gets no row. Because the sub-detail is set to
    // print when empty, it still prints one blank line under the band.
    if (band.places.at(band.boundSlot()).samples.isEmpty())
        return table; // the sub-detail prints its one empty line
    // One row per line of the band. Each row carries every slot's code and dog name for that line,
    // in the same alternating order as the field names.
    for (int line = 0; line < band.lineCount(); ++line) {
        QVariantList values;
        for (int k = 0; k < slotCount; ++k)
            values << band.code(k, line) << band.dogName(k, line);
        table->addRow(values);
    }
    return table;
}

} // namespace

TfrmRelProtocolo2::TfrmRelProtocolo2(const QList<ProtocolBulletinRow> &qryPrincipal, int vTotalBoletim, QWidget *parent)
    : vetra::report::ReportPreview(layout(read(vetra::db::mainConnection(), qryPrincipal, vTotalBoletim)), parent)
{
    setObjectName(QStringLiteral("frmRelProtocolo2"));
}

double TfrmRelProtocolo2::slotWidth()
{
    // Content width split evenly among the slots.
    return portraitReport().contentSize().width() / slotCount;
}

QString TfrmRelProtocolo2::districtText(int numdistrito)
{
    return vetra::lab_intake::protocolDistrictText(numdistrito);
}

ProtocolPrintout TfrmRelProtocolo2::read(vetra::db::Database &db, const QList<ProtocolBulletinRow> &qryPrincipal,
                                         int vTotalBoletim)
{
    // The bulletins are read for the session's inquiry number.
    return vetra::lab_intake::readProtocolPrintout(db, vetra::lab_intake::inquiryNumber(), qryPrincipal, vTotalBoletim);
}

vetra::report::PageModel TfrmRelProtocolo2::layout(const ProtocolPrintout &printout)
{
    vetra::report::Report report = portraitReport();
    const double width = report.contentSize().width();
    // Every slot's fields start at a multiple of this width, in the detail band and the sub-detail
    // alike.
    const double slot = width / slotCount;

    // Title band, first page only.
    vetra::report::Band &top = report.titleBand().setHeight(68);
    top.addBox({0, 0, 42, 16});
    top.addLabel({1, 1, 40, 4}, QStringLiteral("Cód. Laboratório")).setFontSize(7);
    top.addLabel({48, 0, 80, 5}, QStringLiteral("Vetra - Zelmora")).setBold();
    top.addLabel({48, 6, 80, 7}, title).setBold().setFontSize(12);
    // Right-aligned against the printable area's right edge, whatever its width.
    top.addLabel({width - 60, 0, 60, 5}, printout.materialFirst).setAlignment(Qt::AlignRight);

    // Vertical position of the row of protocol data and totals under the heading, below the 16 mm
    // code box.
    const double y = 19;
    top.addLabel({0, y, 10, 5}, QStringLiteral("Reg.:")).setBold();
    top.addLabel({10, y, 38, 5}, printout.district);
    top.addLabel({50, y, 13, 5}, QStringLiteral("Proto.:")).setBold();
    top.addLabel({63, y, 15, 5}, printout.numproto);
    top.addLabel({80, y, 17, 5}, QStringLiteral("Tot. Bol.:")).setBold();
    top.addLabel({97, y, 10, 5}, QString::number(printout.totalBoletim));
    top.addLabel({108, y, 22, 5}, QStringLiteral("Tot. Amost.:")).setBold();
    top.addLabel({130, y, 10, 5}, QString::number(printout.totalAmostras));
    // Runs from x 141 to the right edge and grows downward when the text is longer.
    top.addLabel({141, y, width - 141, 5}, printout.materialLast).setAutoStretch();

    // The block the laboratory fills in by hand.
    const double block = 27;
    // The hand-filled block spans 27 to 66 mm, inside the 68 mm title band.
    top.addBox({0, block, width, 39});
    top.addLabel({2, block + 1, 80, 5}, QStringLiteral("Uso Exclusivo do Laboratório:")).setBold();
    top.addLabel({2, block + 8, width - 4, 5},
                 QStringLiteral("Responsável pela Conferência :   _________________________________  Data Entrega "
                                "Lab.:  _____/_____/_______"));
    const QStringList boxes{QStringLiteral("NE"), QStringLiteral("PO"), QStringLiteral("IN"), QStringLiteral("Sem"),
                            QStringLiteral("DEV"), QStringLiteral("AI"), QStringLiteral("TOTAL")};
    const double boxWidth = 20;
    // The seven 20 mm boxes fill the width less 2 mm each side. With a 190 mm content width the
    // gap is (190 − 4 − 140) / 6 ≈ 7.67 mm, and the last box ends at 188, i.e. width − 2.
    const double boxGap = (width - 4 - boxes.size() * boxWidth) / (boxes.size() - 1);
    for (int i = 0; i < boxes.size(); ++i) {
        const double x = 2 + i * (boxWidth + boxGap);
        // "Sem" takes two lines ("Sem" over "Amostra"), starting higher. The other captions take
        // one line at the lower position, so every caption ends just above its box.
        if (boxes.at(i) == QLatin1String("Sem")) {
            top.addLabel({x, block + 14, boxWidth, 4}, boxes.at(i)).setAlignment(Qt::AlignHCenter).setFontSize(8);
            top.addLabel({x, block + 17.5, boxWidth, 4}, QStringLiteral("Amostra")).setAlignment(Qt::AlignHCenter).setFontSize(8);
        } else {
            top.addLabel({x, block + 17.5, boxWidth, 4}, boxes.at(i)).setAlignment(Qt::AlignHCenter).setFontSize(8);
        }
        // Each box is 8 mm tall, from 49 to 57 mm down the title band.
        top.addBox({x, block + 22, boxWidth, 8});
    }
    // At 59 mm, so its 5 mm line ends at 64, inside the block's box that ends at 66.
    top.addLabel({2, block + 32, width - 4, 5},
                 QStringLiteral("Responsável pela liberação: _____________________________________  Data "
                                "Liberação:  _____/_____/_______"));

    // One band per four bulletins.
    vetra::report::Band &detail = report.detail().setHeight(7);
    for (int k = 0; k < slotCount; ++k) {
        // The bulletin caption takes 15 mm of the slot. The number takes the rest less 1 mm, which
        // keeps it clear of the next slot.
        detail.addField({k * slot, 1.5, 15, 5}, slotField("lblBoletim", k)).setBold();
        detail.addField({k * slot + 15, 1.5, slot - 16, 5}, slotField("qrlBoletim", k));
    }

    // The sample lines of the band, bound to its longest list.
    const QList<ProtocolBand> bands = printout.bands;
    // The main data's row index is the index into bands, because bandRows adds one row per band in
    // the same order. The lambda captures its own copy of bands, so it does not depend on printout
    // after layout returns.
    vetra::report::SubDetail &lines = report.addSubDetail(
        [bands](const vetra::report::DataSource &, int row) { return lineRows(bands.at(row)); });
    // Together with the early return in lineRows, this makes a band with no samples still print
    // one blank line.
    lines.setPrintIfEmpty();
    vetra::report::Band &line = lines.detail().setHeight(4.5);
    for (int k = 0; k < slotCount; ++k) {
        // Sample code gets 17 mm; the dog's name gets the rest of the slot less 1 mm.
        line.addField({k * slot, 0, 17, 4.5}, slotField("qrlEscravo", k)).setFontSize(8);
        line.addField({k * slot + 17, 0, slot - 18, 4.5}, slotField("qrlNomeCao", k)).setFontSize(8);
    }

    vetra::report::Band &footer = report.pageFooter().setHeight(7);
    // The listing carries no delivery date: the label prints alone.
    footer.addLabel({0, 1, 80, 5}, QStringLiteral("Data de Previsão de Entrega: "));
    // The page number is printed with no prefix, right-aligned.
    footer.addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber).setAlignment(Qt::AlignRight);

    return report.layout(bandRows(bands));
}

bool TfrmRelProtocolo2::printSequence(const QString &numproto, QWidget *parent, QWidget *numberField)
{
    int number = 0;
    // A number that is not a whole number throws a ConversionError. It is shown again tied to
    // numberField, and nothing is read from the database.
    try {
        number = vetra::ui::toInt(numproto);
    } catch (const vetra::ui::ConversionError &e) {
        vetra::ui::Application::showError(vetra::ui::ConversionError(e.message(), numberField), parent);
        return false;
    }
    vetra::db::Database &db = vetra::db::mainConnection();
    const int numinca = vetra::lab_intake::inquiryNumber();

    // Counting first lets an unknown protocol end with the info message and the focus back on the
    // number field. In that case no rows are read and no form is built.
    const int vTotalBoletim = vetra::lab_intake::ProtocolLists::bulletinCount(db, numinca, number);
    if (vTotalBoletim == 0) {
        vetra::ui::messages().info(notFound, parent);
        vetra::ui::focusField(numberField);
        return false;
    }

    const QList<ProtocolBulletinRow> rows = vetra::lab_intake::ProtocolLists::bulletinRows(db, numinca, number);
    // The count read above is passed on as the printout's bulletin total.
    TfrmRelProtocolo2 form(rows, vTotalBoletim, parent);
    // Modal; true is returned only after the preview is closed.
    form.exec();
    return true;
}
