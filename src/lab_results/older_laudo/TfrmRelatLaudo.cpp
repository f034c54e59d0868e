/*
 * Builds the older lab report preview, one block of A4 pages per selected sample. The constructor
 * reads the samples through readPages, which looks each district's name up once, and passes them
 * with today's date and the manager's name to the static layout. For each sample, layout picks the
 * positive text or the shared negative/monitor text as a list of (text, bold) lines. onePage lays
 * those lines out as a small report of its own, and layout copies that report's pages into one
 * PageModel. Laying out each sample on its own is why every sample starts on a new page and ends
 * with its own date and signature block.
 */
#include "lab_results/older_laudo/TfrmRelatLaudo.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

using vetra::lab_results::OlderLaudoClass;
using vetra::lab_results::OlderLaudoCriterion;
using vetra::lab_results::OlderLaudoRow;

namespace {

// Height in mm of one text line. Each line's field gets kRow minus the 1 mm gap, and the closing
// block is measured in multiples of it.
constexpr double kRow = 6;

// A null or unreadable value gives an invalid QDate, so the label is printed with nothing after
// it. A valid date prints as a two-digit day and month and then a four-digit year.
QString dateText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A null column gives an empty string instead of whatever toString makes of it. Any other value
// has its surrounding spaces trimmed before it is joined into a label.
QString plain(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The lines of one page, top to bottom: (text, bold).
using Lines = QList<std::pair<QString, bool>>;

// The positive variant is the only one that prints the looked-up district name. Its exam lines are
// fixed text ending in "REAGENTE" rather than the row's RIFI and ELISA results.
Lines positivePage(const TfrmRelatLaudo::Page &page)
{
    const OlderLaudoRow &r = page.row;
    return {
        {QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"), true},
        {QStringLiteral("LABORATÓRIO DE ZOONOSES - KOLVA"), true},
        {QStringLiteral("DIAGNÓSTICO SOROLÓGICO DE LEISHMANIOSE CANINA"), true},
        {QString(), false},
        {QStringLiteral("Dist. Sanit.: ") + page.districtName + QStringLiteral("   Área Abrang.: ") + plain(r.nrideaab)
             + QLatin1Char(' ') + r.dsideaab + QStringLiteral("   Quart. ") + r.numquart + QStringLiteral("   Categoria: ")
             + r.catboletim + QStringLiteral("   Cód. KOLVA: ") + r.codlab,
         false},
        {QStringLiteral("Proprietário: ") + r.nompropri, false},
        {QStringLiteral("Endereço: ") + vetra::lab_results::olderLaudoAddress(r), false},
        {QStringLiteral("Nome do Cão : ") + r.nomecao + QStringLiteral(",  Código Amostra : ") + r.codamostra, false},
        {QStringLiteral("Material: ") + vetra::lab_results::olderLaudoMaterial(r.tipoMat), false},
        {QStringLiteral("Data da Coleta: ") + dateText(r.dtcoleta), false},
        {QStringLiteral("Data da Entrada / KOLVA : ") + dateText(r.dtcodlab), false},
        {QStringLiteral("EXAMES:"), true},
        {QStringLiteral("- RIFI (REAÇÃO DE IMUNOFLUORESCÊNCIA INDIRETA )   Lote:   Validade:   REAGENTE"), false},
        {QStringLiteral("- ELISA (ENSAIO IMUNOENZIMÁTICO)   Lote:   Validade:   REAGENTE"), false},
        {QStringLiteral("VALORES DE REFERÊNCIA"), true},
        {QStringLiteral("1. REAGENTE: Aquele que possua título igual ou superior ao ponto de corte que é a diluição de 1:40 na "
                        "técnica "),
         false},
        {QStringLiteral("de RIFI ou acima da linha do corte recomendado pelo fabricante do KIT de ELISA."), false},
        {QStringLiteral("2. INDETERMINADO: Valores limites que as técnicas não foram capazes de determinar como reagente. "),
         false},
        {QStringLiteral("RECOMENDA-SE NOVA COLETA APÓS 30 DIAS DO ULTIMO EXAME."), false},
        {QStringLiteral("AVISO IMPORTANTE"), true},
        {QStringLiteral("AS DUAS TÉCNICAS SOROLÓGICAS (ELISA E RIFI) SÃO RECOMENDADAS PELO MINISTÉRIO DA SAÚDE PARA O "), false},
        {QStringLiteral("DIAGNÓSTICO DA LVC. EM CASO DE DIVERGÊNCIA ENTRE AS DUAS TÉCNICAS, CONSIDERA-SE A RIFI COMO "), false},
        {QStringLiteral("CONFIRMATÓRIO."), false},
        {QStringLiteral("Fonte: Ministério da Saúde - Manual de Vigilância e Controle da Leishmaniose Visceral Canina. Pg. "
                        "28-29, 2003. "),
         false},
        {QStringLiteral("(http://bvsms.saude.gov.br/bvs/publicacoes/manual_vigilancia_controle_leishmaniose_visceral.pdf)"), false},
    };
}

// The negative and monitor variants share this text, so they differ only in the first line, which
// joins the variant's title and the criterion label. The address is built here from the row's
// street, number and complement. The positive page uses olderLaudoAddress instead.
Lines otherPage(OlderLaudoClass variant, OlderLaudoCriterion criterion, const OlderLaudoRow &r)
{
    return {
        {TfrmRelatLaudo::titleOf(variant) + QStringLiteral("   ") + vetra::lab_results::olderLaudoCriterionLabel(criterion),
         true},
        {QStringLiteral("PREFEITURA MUNICIPAL DE TRASSUNDE"), true},
        {QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"), true},
        {QStringLiteral("GERÊNCIA DE CONTROLE DE ZOONOSES - LABORATÓRIO DE ZOONOSES (KOLVA)"), true},
        {QString(), false},
        {QStringLiteral("Distrito Sanitário: ") + plain(r.nrideaab) + QLatin1Char(' ') + r.dsideaab
             + QStringLiteral("   Quadra: ") + r.numquart,
         false},
        {QStringLiteral("Categoria: ") + r.catboletim + QStringLiteral("   Data da Coleta: ") + dateText(r.dtcoleta), false},
        {QStringLiteral("Proprietário: ") + r.nompropri, false},
        {QStringLiteral("Nome do Cão: ") + r.nomecao + QStringLiteral("   Amostra: ") + r.codamostra, false},
        {QStringLiteral("Endereço: ") + r.tipolograd + QLatin1Char(' ') + r.desclograd + QStringLiteral("   Número: ")
             + plain(r.numendprop) + QStringLiteral("   Complemento: ") + r.aptocomprop,
         false},
        {QStringLiteral("Data de entrada no laboratório: ") + dateText(r.dtcodlab), false},
        {QStringLiteral("Data do resultado: ") + dateText(r.dtresultamostra), false},
        {QStringLiteral("Exames"), true},
        {QStringLiteral("RIFI - Reação de Imunofluorescência Indireta para Leishmania   Resultado: ") + r.resultrifi, false},
        {QStringLiteral("ELISA - Enzyme-Linked Immunosorbent Assay   Resultado: ") + r.resultelisa, false},
        {QStringLiteral("Observação"), true},
        {QStringLiteral("Exame repetido e resultado confirmado(s)"), false},
        {QStringLiteral("Código KOLVA: ") + r.codlab, false},
    };
}

// The page's lines are the report's rows: a line longer than the width (a long dog's name with the
// sample's code after it, a long area with the laboratory code after it) goes on under itself and
// the rest of the page moves down. Each line keeps a millimetre above it, so one that grew stays
// apart from the next.
vetra::report::PageModel onePage(const QString &title, const Lines &lines, const QDate &today, const QString &manager)
{
    // A fresh report for every sample, laid out on A4 like the combined model, so its pages can be
    // copied into that model unchanged.
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    const double width = report.contentSize().width();
    constexpr double gap = 1;
    const QString boldField = QStringLiteral("negrito");
    const QString plainField = QStringLiteral("texto");
    // Both fields sit on the same rectangle of the one detail band. Each row fills exactly one of
    // them and leaves the other empty, so a bold line and a plain line never overlap. For example,
    // ("EXAMES:", true) becomes the row {"EXAMES:", ""}.
    vetra::report::Band &line = report.detail().setHeight(kRow);
    line.addField({0, gap, width, kRow - gap}, boldField).setFontSize(9).setBold().setAutoStretch();
    line.addField({0, gap, width, kRow - gap}, plainField).setFontSize(9).setAutoStretch();
    vetra::report::MemoryTable rows({boldField, plainField});
    for (const auto &[text, bold] : lines)
        rows.addRow({bold ? text : QString(), bold ? QString() : text});

    vetra::report::Band &closing = report.summary();
    // The closing block starts two lines down. With kRow 6, the date is at 12 mm, the manager's
    // name at 30 mm, the role line at 36 mm and the band is 42 mm tall.
    const double y = 2 * kRow;
    closing.addLabel({0, y, width, kRow}, QStringLiteral("Trassunde, ") + today.toString(QStringLiteral("dd/MM/yyyy")))
        .setFontSize(9);
    closing.addLabel({0, y + 3 * kRow, width, kRow}, manager).setFontSize(9).setAlignment(Qt::AlignHCenter);
    closing.addLabel({0, y + 4 * kRow, width, kRow}, QStringLiteral("Gerente - Laboratório de Zoonoses"))
        .setFontSize(9)
        .setAlignment(Qt::AlignHCenter);
    closing.setHeight(y + 5 * kRow);
    // The rows only exist inside this call. Its result may run to more than one page if stretched
    // lines push the summary over.
    return report.layout(rows);
}

// Returns one Page per row, in the order olderLaudoRows gives them.
QList<TfrmRelatLaudo::Page> readPages(const vetra::lab_results::OlderLaudoSelection &selection)
{
    vetra::db::Database &db = vetra::db::mainConnection();
    QMap<int, QString> names;
    QList<TfrmRelatLaudo::Page> pages;
    for (const OlderLaudoRow &row : vetra::lab_results::olderLaudoRows(db, selection)) {
        // Each district's name is queried once per call. Three rows of the same district cost one
        // lookup, and the later rows read the cached name.
        if (!names.contains(row.numdistrito))
            names.insert(row.numdistrito, vetra::lab_results::olderLaudoDistrictName(db, row.numdistrito));
        pages << TfrmRelatLaudo::Page{row, names.value(row.numdistrito)};
    }
    return pages;
}

} // namespace

// Everything is read once, at construction: the rows, the manager's name and today's date from the
// local clock. The preview does not requery afterwards.
TfrmRelatLaudo::TfrmRelatLaudo(const vetra::lab_results::OlderLaudoSelection &selection, QWidget *parent)
    : vetra::report::ReportPreview(layout(selection.resultClass, selection.criterion, readPages(selection), QDate::currentDate(),
                                          vetra::lab_results::olderLaudoManagerName(vetra::db::mainConnection())),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelatLaudo"));
}

// A value outside the three cases falls through to an empty title.
QString TfrmRelatLaudo::titleOf(OlderLaudoClass variant)
{
    switch (variant) {
    case OlderLaudoClass::Positive:
        return QStringLiteral("LAUDO POSITIVO");
    case OlderLaudoClass::Negative:
        return QStringLiteral("LAUDO NEGATIVO");
    case OlderLaudoClass::Monitor:
        return QStringLiteral("LAUDO MONITORAR - DUV");
    }
    return {};
}

vetra::report::PageModel TfrmRelatLaudo::layout(OlderLaudoClass variant, OlderLaudoCriterion criterion,
                                                const QList<Page> &pages, const QDate &today, const QString &manager)
{
    const QString title = titleOf(variant);
    vetra::report::Report paper(title);
    paper.setPageSize(QPageSize::A4);
    // The combined model takes its geometry from a bare A4 report with the same title, so blank
    // pages and copied pages have the same size.
    vetra::report::PageModel model(paper.pageLayout(), title);
    if (pages.isEmpty()) {
        // An empty selection previews one blank page.
        model.addPage();
        return model;
    }
    for (const Page &page : pages) {
        // Every variant other than Positive takes the shared text, with the criterion label in its
        // heading.
        const Lines lines = variant == OlderLaudoClass::Positive ? positivePage(page) : otherPage(variant, criterion, page.row);
        const vetra::report::PageModel one = onePage(title, lines, today, manager);
        // A sample whose lines overflow one page gives several pages. All of them are copied in
        // order, so the page count can exceed the sample count.
        for (int p = 0; p < one.pageCount(); ++p) {
            const int at = model.addPage();
            for (const vetra::report::PageItem &item : one.items(p))
                model.addItem(at, item);
        }
    }
    return model;
}
