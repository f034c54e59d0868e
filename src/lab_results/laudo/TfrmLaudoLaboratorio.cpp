/*
 * Lays out the laboratory report of a dog: one A4 page per sample. Each sample is built as its own
 * report, and its pages are then copied into one page model shown by the inherited preview. On a
 * sample page, the header goes in the page header band. The six identification lines are rows of
 * an in-memory table in the detail band, and the exam blocks, notices and date line go in the
 * summary band. A page that overflows is laid out again with smaller identification text until it
 * fits or the smallest size is reached.
 */
#include "lab_results/laudo/TfrmLaudoLaboratorio.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/TextFit.h"

#include <QPainter>
#include <QPainterPath>

using vetra::lab_results::LaudoBlock;
using vetra::lab_results::LaudoData;
using vetra::lab_results::LaudoLead;
using vetra::lab_results::LaudoPage;

namespace {

const QString laboratoryAddress =
    QStringLiteral("Rua das Acácias, 1200 - Parque Municipal - CEP 70000-100 - Fone: (61) 3000-4500");
// The state's central public-health laboratory.
const QString stateLaboratory = QStringLiteral("LACEN");

// Height of the page header band; the texts in addHeader sit at fixed offsets, the last at 31 and
// 5 high, so they fill it exactly.
constexpr double headerHeight = 36;
// The room kept above each identification line, under one that grew onto more lines too.
constexpr double lineGap = 1;
// Height of one exam box. Its contents reach top + 71 + 5 = 76, and boxes are stacked 2 apart.
constexpr double blockHeight = 77;
// The logos are square and sit at both top corners of the header.
constexpr double logoSize = 22;

// Empty strings stand for blank lines: they print nothing but still move the position down.
const QStringList &notices()
{
    static const QStringList lines{
        QStringLiteral("OS DADOS DE IDENTIFICAÇÃO DO RESPONSÁVEL PELO ANIMAL SÃO DE COMPETÊNCIA EXCLUSIVA DAS"),
        QStringLiteral("EQUIPES DE COLETA."),
        QString(),
        QStringLiteral("O MINISTÉRIO DA SAÚDE RECOMENDA PARA DIAGNÓSTICO DA LEISHMANIOSE VISCERAL CANINA DUAS"),
        QStringLiteral("TÉCNICAS SOROLÓGICAS. O TESTE  RÁPIDO IMUNOCROMATOGRÁFICO - TR-DPP COMO TESTE DE TRI_"),
        QStringLiteral("AGEM E O ENSAIO IMUNOENZIMÁTICO - ELISA COMO TESTE CONFIRMÁTORIO. O CÃO É CONSIDERADO"),
        QStringLiteral("UM CASO CONFIRMADO QUANDO AS DUAS TÉCNICAS APRESENTAREM RESULTADOS REAGENTES."),
        QStringLiteral("FONTE: NOTA TÉCNICA CONJUNTA N°01/2011 CGDT-CGLAB/DEVIT/SUS/MS. ") + stateLaboratory,
    };
    return lines;
}

// Every page, filled or empty, uses this setup, so the pages copied into one model share a layout.
vetra::report::Report a4Report()
{
    vetra::report::Report report(TfrmLaudoLaboratorio::title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Portrait);
    report.setMargins({10, 10, 10, 10});
    return report;
}

// A centred label, 5 high, across the full width. It returns the item so a caller can still change
// its text or rectangle.
vetra::report::ReportItem &centred(vetra::report::Band &band, double y, double width, const QString &text,
                                   double size = 8, bool bold = false)
{
    return band.addLabel({0, y, width, 5}, text).setAlignment(Qt::AlignHCenter).setFontSize(size).setBold(bold);
}

void addHeader(vetra::report::Band &band, double width, const LaudoLead &lead, const QString &sampleLine)
{
    band.setHeight(headerHeight);
    band.addImage({0, 0, logoSize, logoSize}, TfrmLaudoLaboratorio::coatOfArms(), Qt::KeepAspectRatio);
    band.addImage({width - logoSize, 0, logoSize, logoSize}, TfrmLaudoLaboratorio::laboratoryMark(), Qt::KeepAspectRatio);
    centred(band, 1, width, QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"), 10, true);
    centred(band, 6, width, QStringLiteral("LABORATÓRIO DE ZOONOSES - KOLVA"), 10, true);
    centred(band, 11, width, laboratoryAddress, 7);
    // Between the logos the band cannot grow, but the line under the lead's is free: a lead line
    // wider than the room goes on there with its council, so the council's number is never cut.
    vetra::report::ReportItem &leadLine = centred(band, 16, width, vetra::lab_results::laudoLeadLine(lead), 8);
    // The lead line must fit between the logos: the width less two logos and two text gaps.
    const double room = width - 2 * (logoSize + vetra::report::kTextGap);
    if (vetra::report::printedWidthMm(leadLine.text, leadLine.font()) > room) {
        // The alternate form of the lead line is used, and the label is raised to 8 high so its
        // second line shows. It still ends at 24, where the title starts.
        leadLine.text = vetra::lab_results::laudoLeadLine(lead, true);
        leadLine.rect.setHeight(8);
    }
    centred(band, 24, width, QStringLiteral("DIAGNÓSTICO SOROLÓGICO DE LEISHMANIOSE VISCERAL CANINA"), 10, true);
    // Auto-stretch lets a long sample line grow instead of being cut.
    band.addLabel({0, 31, width, 5}, sampleLine).setFontSize(8).setBold().setAutoStretch();
}

// Draws one exam box inside the summary band. Every offset is relative to top, so boxes can be
// stacked.
void addBlock(vetra::report::Band &band, double top, double width, const LaudoBlock &block)
{
    band.addBox({0, top, width, blockHeight});
    const double x = 2;
    const double inner = width - 4;
    band.addLabel({x, top + 1, inner, 5}, block.heading).setFontSize(8).setBold();
    band.addLabel({x, top + 6, inner, 5}, block.kit).setFontSize(8).setBold();
    band.addLabel({x, top + 11, 90, 5}, block.lote).setFontSize(8);
    band.addLabel({x + 95, top + 11, inner - 95, 5}, block.validade).setFontSize(8);
    band.addLabel({x, top + 16, inner, 5}, block.resultado).setFontSize(8).setBold();
    band.addLabel({x, top + 22, inner, 5}, QStringLiteral("VALORES DE REFERÊNCIA")).setFontSize(8).setBold();
    // References start at top + 27 and sit 4 apart, which leaves room for three before the
    // releaser line at top + 41.
    for (int i = 0; i < block.references.size(); ++i)
        band.addLabel({x, top + 27 + 4 * i, inner, 4}, block.references.at(i)).setFontSize(6.5);
    band.addLabel({x, top + 41, inner, 5}, block.liberado).setFontSize(8);
    // A null signature leaves its space empty; the name lines below stay in place.
    if (!block.assinatura.isNull())
        band.addImage({width / 2 - 25, top + 46, 50, 16}, block.assinatura, Qt::KeepAspectRatio);
    centred(band, top + 62, width, block.nameLine, 8);
    centred(band, top + 66.5, width, block.titleLine, 8);
    centred(band, top + 71, width, QStringLiteral("Laboratório de Zoonoses"), 8);
}

// One sample's page: its header, its identification lines as the report's rows (a line too long
// for the width goes on under itself and the rest of the page moves down) and the exams after them.
vetra::report::PageModel samplePage(const LaudoLead &lead, const QString &dateLine, const LaudoPage &page,
                                    double identificationSize)
{
    vetra::report::Report report = a4Report();
    const double width = report.contentSize().width();
    addHeader(report.pageHeader(), width, lead, page.sampleLine);

    // This single field name binds the detail band to the table below.
    const QString line = QStringLiteral("linha");
    report.detail().setHeight(5);
    // The field starts lineGap down and is that much shorter, so the gap is kept above each line.
    // Auto-stretch lets a long line grow downward and push the rest of the page.
    report.detail().addField({0, lineGap, width, 5 - lineGap}, line).setFontSize(identificationSize).setAutoStretch();
    vetra::report::MemoryTable identification(QStringList{line});
    // One row per identification line, in this fixed order.
    for (const QString &text : {page.endereco, page.proprietario, page.cao, page.material, page.coleta, page.entrada})
        identification.addRow({text});

    vetra::report::Band &exams = report.summary();
    // The exams start just under the last identification row, because the summary band follows the
    // detail.
    double y = 1 + lineGap;
    for (const LaudoBlock &block : page.blocks) {
        addBlock(exams, y, width, block);
        y += blockHeight + 2;
    }
    exams.addLabel({0, y, width, 5}, QStringLiteral("AVISOS IMPORTANTES")).setFontSize(8).setBold();
    y += 5;
    for (const QString &notice : notices()) {
        if (!notice.isEmpty())
            exams.addLabel({0, y, width, 4}, notice).setFontSize(7);
        // Each notice, blank or not, moves the position down 3.6, a little less than its 4-high
        // label.
        y += 3.6;
    }
    exams.addLabel({width - 80, y + 1, 80, 5}, dateLine).setAlignment(Qt::AlignRight).setFontSize(8);
    // The height is set after the contents, so the band covers the date line at y + 1, which is 5
    // high.
    exams.setHeight(y + 6);
    return report.layout(identification);
}

// Identification lines so long that the exams would no longer fit under them are drawn smaller,
// down to the smallest size texts are drawn at, rather than send the exams to a page of their own.
vetra::report::PageModel samplePage(const LaudoLead &lead, const QString &dateLine, const LaudoPage &page)
{
    // Tries 8, 7.5, 7 and so on. It returns the first one-page layout, or the layout at the last
    // size whose next step would fall below 8 times the smallest scale, even if that one spans
    // several pages.
    constexpr double size = 8;
    constexpr double step = 0.5;
    for (double at = size;; at -= step) {
        vetra::report::PageModel model = samplePage(lead, dateLine, page, at);
        if (model.pageCount() == 1 || at - step < size * vetra::report::kSmallestTextScale)
            return model;
    }
}

} // namespace

// Empty LaudoData gives a header-only page until receive replaces the model.
TfrmLaudoLaboratorio::TfrmLaudoLaboratorio(QWidget *parent)
    : vetra::report::ReportPreview(layout({}), parent)
{
    setObjectName(QStringLiteral("frmLaudoLaboratorio"));
}

TfrmLaudoLaboratorio::TfrmLaudoLaboratorio(const vetra::lab_results::LaudoRequest &request, QWidget *parent)
    : TfrmLaudoLaboratorio(parent)
{
    receive(request);
}

// Each hand-over reads again and replaces the whole model; earlier samples are not kept.
void TfrmLaudoLaboratorio::receive(const vetra::lab_results::LaudoRequest &request)
{
    setModel(layout(vetra::lab_results::readLaudo(vetra::db::mainConnection(), request.samples)));
}

vetra::report::PageModel TfrmLaudoLaboratorio::layout(const LaudoData &data)
{
    const QString dateLine = vetra::lab_results::laudoDateLine(data.serverNow);
    vetra::report::Report report = a4Report();
    // The combined model takes the A4 page layout and the title; the pages of the per-sample
    // reports are copied into it.
    vetra::report::PageModel model(report.pageLayout(), title);
    if (data.samples.isEmpty()) {
        // Nothing to print: the header alone, as the form shows an empty selection.
        addHeader(report.pageHeader(), report.contentSize().width(), data.lead, QString());
        // An empty table still produces a page with its page header, and only that first page is
        // copied.
        const vetra::report::PageModel empty = report.layout(vetra::report::MemoryTable());
        const int page = model.addPage();
        for (const vetra::report::PageItem &item : empty.items(0))
            model.addItem(page, item);
        return model;
    }
    for (const vetra::lab_results::LaudoSampleData &sample : data.samples) {
        // Each page is laid out on its own (its header carries the sample), and joins the run.
        const vetra::report::PageModel one = samplePage(data.lead, dateLine, vetra::lab_results::laudoPage(sample));
        // A sample that still overflows at the smallest size adds all of its pages.
        for (int p = 0; p < one.pageCount(); ++p) {
            const int page = model.addPage();
            for (const vetra::report::PageItem &item : one.items(p))
                model.addItem(page, item);
        }
    }
    return model;
}

// Drawn on a transparent 120×140 image. KeepAspectRatio in the header fits it into the square logo
// box without distortion.
QImage TfrmLaudoLaboratorio::coatOfArms()
{
    QImage image(120, 140, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(10, 10);
    shield.lineTo(110, 10);
    shield.lineTo(110, 70);
    shield.quadTo(110, 115, 60, 135);
    shield.quadTo(10, 115, 10, 70);
    shield.closeSubpath();
    p.setPen(QPen(QColor(20, 40, 110), 5));
    p.setBrush(QColor(235, 200, 60));
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 110));
    p.drawRect(52, 22, 16, 95);
    p.drawRect(24, 52, 72, 16);
    return image;
}

// A ring with a paw inside, on a transparent 140×140 image, shown at the top right of the header.
QImage TfrmLaudoLaboratorio::laboratoryMark()
{
    QImage image(140, 140, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 110, 70), 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(8, 8, 124, 124);
    // A paw: the pad and four toes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 70));
    p.drawEllipse(45, 68, 50, 40);
    p.drawEllipse(30, 45, 18, 22);
    p.drawEllipse(52, 32, 18, 22);
    p.drawEllipse(74, 32, 18, 22);
    p.drawEllipse(96, 45, 18, 22);
    return image;
}
