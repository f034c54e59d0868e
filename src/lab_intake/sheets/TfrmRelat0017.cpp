/*
 * Lays out the result-sheet report for a set of bulletins and shows it in a preview. bulletinRows
 * gives the master table, one row per bulletin, numbered in the pagina column. layout groups on
 * that column so each bulletin starts a new page, and fills a detail band with the bulletin's
 * data. It also attaches a sub-detail whose rows come from sampleRows for the bulletin at the same
 * row index. The constructor builds this page model in the base initializer.
 */
#include "lab_intake/sheets/TfrmRelat0017.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/TextFit.h"

using vetra::lab_intake::ResultSheets;
using vetra::lab_intake::SheetBulletin;

namespace {

// Row order follows sheets.bulletins, which is what lets the sub-detail in layout find a row's
// samples by index.
vetra::report::MemoryTable bulletinRows(const ResultSheets &sheets)
{
    vetra::report::MemoryTable table({QStringLiteral("pagina"), QStringLiteral("tipomat"), QStringLiteral("numproto"),
                                      QStringLiteral("numboletim"), QStringLiteral("dtcoleta"), QStringLiteral("numdistrito"),
                                      QStringLiteral("nrideaab"), QStringLiteral("dtentrega"), QStringLiteral("catboletim")});
    // pagina counts 0, 1, 2, and so on, so each row differs from the one before and the group in
    // layout breaks the page at every bulletin.
    int page = 0;
    for (const SheetBulletin &b : sheets.bulletins) {
        // An invalid date goes in as a null value rather than an invalid date, so the
        // date-formatted field receives no value.
        table.addRow({page++, b.tipomat, b.numproto, b.numboletim, b.dtcoleta.isValid() ? QVariant(b.dtcoleta) : QVariant(),
                      b.numdistrito, b.nrideaab, b.dtentrega.isValid() ? QVariant(b.dtentrega) : QVariant(), b.catboletim});
    }
    return table;
}

// A separate table per bulletin, built when the sub-detail asks for it, with the two columns that
// the sample line's fields name.
std::shared_ptr<const vetra::report::DataSource> sampleRows(const SheetBulletin &bulletin)
{
    auto table = std::make_shared<vetra::report::MemoryTable>(QStringList{QStringLiteral("codamostra"), QStringLiteral("nomecao")});
    for (const auto &sample : bulletin.samples)
        table->addRow({sample.codamostra, sample.nomecao});
    return table;
}

} // namespace

TfrmRelat0017::TfrmRelat0017(const ResultSheets &sheets, QWidget *parent)
    : vetra::report::ReportPreview(layout(sheets), parent)
{
    setObjectName(QStringLiteral("frmRelat0017"));
}

vetra::report::PageModel TfrmRelat0017::layout(const ResultSheets &sheets)
{
    vetra::report::Report report(QStringLiteral("Envelopes"));
    report.setPageSize(QPageSize::Letter);
    report.setOrientation(QPageLayout::Portrait);
    const double width = report.contentSize().width();

    // One bulletin per page.
    report.addGroup(QStringLiteral("pagina")).setForceNewPage();

    // The whole bulletin header sits in one detail band 46 high, printed once per master row.
    vetra::report::Band &band = report.detail().setHeight(46);
    band.addLabel({0, 0, width, 6}, QStringLiteral("VETRA - LABORATÓRIO DE ZOONOSES - Diagnóstico Laboratorial de Leishmaniose"))
        .setBold()
        .setAlignment(Qt::AlignHCenter);
    band.addLabel({0, 9, 20, 5}, QStringLiteral("Material:")).setBold();
    band.addField({20, 9, 8, 5}, QStringLiteral("tipomat"));
    // txtdescmat is the same on every page because it comes from the sheets, not from a row.
    band.addLabel({28, 9, 40, 5}, sheets.txtdescmat);
    band.addLabel({75, 9, 22, 5}, QStringLiteral("Protocolo:")).setBold();
    band.addField({97, 9, 25, 5}, QStringLiteral("numproto"));
    band.addLabel({130, 9, 20, 5}, QStringLiteral("Boletim:")).setBold();
    // width - 150 stretches the last field of the row from x 150 to the content edge.
    band.addField({150, 9, width - 150, 5}, QStringLiteral("numboletim"));
    band.addLabel({0, 16, 32, 5}, QStringLiteral("Data da Coleta:")).setBold();
    band.addField({32, 16, 30, 5}, QStringLiteral("dtcoleta"), vetra::report::ValueFormat::date());
    band.addLabel({75, 16, 22, 5}, QStringLiteral("Distrito:")).setBold();
    band.addField({97, 16, 25, 5}, QStringLiteral("numdistrito"));
    band.addLabel({130, 16, 20, 5}, QStringLiteral("Área:")).setBold();
    band.addField({150, 16, width - 150, 5}, QStringLiteral("nrideaab"));
    band.addLabel({0, 23, 35, 5}, QStringLiteral("Data da Entrega:")).setBold();
    band.addField({35, 23, 30, 5}, QStringLiteral("dtentrega"), vetra::report::ValueFormat::date());
    band.addLabel({75, 23, 22, 5}, QStringLiteral("Categoria:")).setBold();
    band.addField({97, 23, 25, 5}, QStringLiteral("catboletim"));
    // The rule at 31 separates the bulletin data from the column heads at 36. Those heads line up
    // with the sample line's field and boxes at 0, 20, 70 and 100.
    band.addLine({0, 31}, {width, 31});
    band.addLabel({0, 36, 20, 5}, QStringLiteral("COD")).setBold();
    band.addLabel({20, 36, 50, 5}, QStringLiteral("NOME CAO")).setBold();
    band.addLabel({70, 36, 30, 5}, QStringLiteral("RESULTADO")).setBold();
    band.addLabel({100, 36, 50, 5}, QStringLiteral("OBSERVAÇÃO")).setBold();

    // A line per sample with the boxes the laboratory fills in by hand.
    const QList<SheetBulletin> bulletins = sheets.bulletins;
    vetra::report::SubDetail &samples = report.addSubDetail(
        [bulletins](const vetra::report::DataSource &, int row) { return sampleRows(bulletins.at(row)); });
    samples.setPrintIfEmpty();
    vetra::report::Band &line = samples.detail().setHeight(9);
    line.addField({0, 2, 20, 5}, QStringLiteral("codamostra"));
    // A long name wraps within its room left of the result box, the line growing with it.
    line.addField({20, 2, 70 - vetra::report::kTextGap - 20, 5}, QStringLiteral("nomecao")).setAutoStretch();
    // The result box runs from 70 to 98 and the observation box from 100 to 150, both left blank
    // for handwriting.
    line.addBox({70, 1, 28, 7});
    line.addBox({100, 1, 50, 7});
    const QStringList marks{QStringLiteral("Het"), QStringLiteral("Mof"), QStringLiteral("Corrig")};
    for (int i = 0; i < marks.size(); ++i) {
        // Three mark boxes sit at x 152, 166 and 180. Each label starts 4.5 past its box and is
        // 9.5 wide, ending at x + 14, where the next box starts.
        const double x = 152 + i * 14;
        line.addBox({x, 2.5, 4, 4});
        line.addLabel({x + 4.5, 2, 9.5, 5}, marks.at(i)).setFontSize(7);
    }

    // This footer follows each bulletin's sample lines and holds blank lines for the receipt date,
    // the laboratory code and the release signature.
    vetra::report::Band &footer = samples.footer().setHeight(30);
    footer.addLine({0, 2}, {width, 2});
    footer.addLabel({0, 5, 40, 5}, QStringLiteral("Data Recebimento: "));
    footer.addLine({40, 10}, {100, 10});
    footer.addLabel({0, 13, 40, 5}, QStringLiteral("Código KOLVA: "));
    footer.addLine({40, 18}, {100, 18});
    footer.addLabel({0, 21, 80, 5}, QStringLiteral("Responsável Liberação KOLVA / Data: "));
    footer.addLine({80, 26}, {width - 40, 26});
    footer.addLabel({width - 30, 5, 12, 5}, QStringLiteral("QTE")).setBold();
    // The count fills the last 18 units, beside the QTE label at width - 30.
    footer.addAggregate({width - 18, 5, 18, 5}, vetra::report::Aggregate::Count);

    // The master data is bound only here; the bands above refer to it only by column names.
    return report.layout(bulletinRows(sheets));
}
