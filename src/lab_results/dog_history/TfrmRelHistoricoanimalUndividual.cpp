/*
 * Builds the individual history report of one sample. The constructor reads the report data for
 * the code within the session's inquiry and hands the page model from layout to the preview.
 * layout draws a page header, a title band, a detail band fed by the one-row table that dogRows
 * builds, a sub-detail with the occurrences, and a summary with the OBS text. The detail's fields
 * and the table's columns are both built from leftColumn and rightColumn, so the field names tie
 * the two together.
 */
#include "lab_results/dog_history/TfrmRelHistoricoanimalUndividual.h"

#include "platform/db/Database.h"

#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

using vetra::lab_results::HistoryReport;
using vetra::lab_results::HistoryReportOccurrence;

namespace {

const QString title = QStringLiteral("Histórico do Animal");

// The detail's fields: caption and the value's field name, two columns.
struct DogField
{
    const char *caption;
    const char *field;
};
// The left column, then the right, then "endereco", is the column order that dogRows fills. A new
// field needs its value added in addRow at the same place.
const DogField leftColumn[] = {{"Distrito:", "district"},        {"Protocolo:", "numProto"},
                               {"Código Laboratório:", "codLab"}, {"Boletim:", "numboletim"},
                               {"Código da amostra:", "codAmostra"}, {"Nome do animal:", "nomecao"}};
const DogField rightColumn[] = {{"Sexo:", "sexo"},
                                {"Data da Coleta:", "dtcoleta"},
                                {"Data entrega lab.:", "dtentrega"},
                                {"Data resultado:", "dtresultAmostra"},
                                {"Resultado:", "resultAmostra"}};

vetra::report::MemoryTable dogRows(const HistoryReport &report)
{
    QStringList fields;
    for (const DogField &f : leftColumn)
        fields << QString::fromLatin1(f.field);
    for (const DogField &f : rightColumn)
        fields << QString::fromLatin1(f.field);
    fields << QStringLiteral("endereco");
    vetra::report::MemoryTable table(fields);
    // When no sample was found the table has no rows, so the detail and its sub-detail print
    // nothing.
    if (report.found)
        table.addRow({report.district, report.numProto, report.codLab, report.numboletim, report.codAmostra,
                      report.nomecao, report.sexo, report.dtcoleta, report.dtentrega, report.dtresultAmostra,
                      report.resultAmostra, report.endereco});
    return table;
}

} // namespace

TfrmRelHistoricoanimalUndividual::TfrmRelHistoricoanimalUndividual(const QString &codamostra, QWidget *parent)
    : vetra::report::ReportPreview(
          layout(vetra::lab_results::readHistoryReport(vetra::db::mainConnection(), codamostra,
                                                       vetra::framework::session().vNumInca.trimmed().toInt())),
          parent)
{
    setObjectName(QStringLiteral("frmRelHistoricoanimalUndividual"));
}

vetra::report::PageModel TfrmRelHistoricoanimalUndividual::layout(const HistoryReport &report)
{
    vetra::report::Report r(title);
    r.setPageSize(QPageSize::A4);
    r.setOrientation(QPageLayout::Portrait);
    const double width = r.contentSize().width();

    // The header's height of 29 leaves room for label rows at 0, 5, 11 and 17 and the rule at 27.
    vetra::report::Band &header = r.pageHeader().setHeight(29);
    // The print date and time, stacked in the left corner.
    header.addLabel({0, 0, 40, 5}, report.printedAt.toString(QStringLiteral("dd/MM/yyyy"))).setFontSize(8);
    header.addLabel({0, 5, 40, 5}, report.printedAt.toString(QStringLiteral("HH:mm:ss"))).setFontSize(8);
    header.addLabel({0, 0, width, 5}, QStringLiteral("Vetra - Zelmora")).setAlignment(Qt::AlignHCenter).setBold();
    header.addLabel({width - 30, 0, 30, 5}, QStringLiteral("ZK74000")).setAlignment(Qt::AlignRight).setBold();
    header.addLabel({0, 5, width, 5}, QStringLiteral("KIRVANTE")).setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 11, width, 5}, report.inquiry).setAlignment(Qt::AlignHCenter).setBold();
    header.addLabel({0, 17, width, 5}, report.period).setAlignment(Qt::AlignHCenter).setFontSize(8);
    header.addLine({0, 27}, {width, 27});

    vetra::report::Band &top = r.titleBand().setHeight(9);
    top.addLabel({0, 1, width, 6}, QStringLiteral("DADOS DO CADASTRO")).setAlignment(Qt::AlignHCenter).setBold().setFontSize(11);

    // The sample's data in two columns, the address across the page.
    constexpr double lineHeight = 5.5;
    constexpr double captionWidth = 38;
    // Each column takes half the content width, and a field fills what is left of its half after
    // the 38-wide caption.
    const double half = width / 2;
    vetra::report::Band &detail = r.detail();
    int line = 0;
    for (const DogField &f : leftColumn) {
        detail.addLabel({0, line * lineHeight, captionWidth, 5}, QString::fromUtf8(f.caption)).setBold();
        detail.addField({captionWidth, line * lineHeight, half - captionWidth, 5}, QString::fromLatin1(f.field));
        ++line;
    }
    line = 0;
    for (const DogField &f : rightColumn) {
        detail.addLabel({half, line * lineHeight, captionWidth, 5}, QString::fromUtf8(f.caption)).setBold();
        detail.addField({half + captionWidth, line * lineHeight, half - captionWidth, 5}, QString::fromLatin1(f.field));
        ++line;
    }
    // Row n sits at n × 5.5. The left column has six rows, so the address goes at 33 and the band
    // ends at 33 + 5.5 + 2 = 40.5.
    const double address = std::size(leftColumn) * lineHeight;
    detail.addLabel({0, address, captionWidth, 5}, QStringLiteral("Endereço:")).setBold();
    detail.addField({captionWidth, address, width - captionWidth, 5}, QStringLiteral("endereco")).setAutoStretch();
    detail.setHeight(address + lineHeight + 2);

    // The occurrences under the sample; a report without a sample has no row to hang them on.
    const QList<HistoryReportOccurrence> occurrences = report.occurrences;
    vetra::report::SubDetail &history = r.addSubDetail([occurrences](const vetra::report::DataSource &, int) {
        auto table = std::make_shared<vetra::report::MemoryTable>(QStringList{QStringLiteral("dtresultLaudo"),
                                                                              QStringLiteral("nome")});
        for (const HistoryReportOccurrence &o : occurrences)
            table->addRow({o.date, o.name});
        return std::shared_ptr<const vetra::report::DataSource>(table);
    });
    constexpr double dateWidth = 45;
    vetra::report::Band &headings = history.header().setHeight(7);
    headings.addLabel({0, 1, dateWidth, 5}, QStringLiteral("Data ocorrência:")).setBold();
    headings.addLabel({dateWidth, 1, width - dateWidth, 5}, QStringLiteral("Ocorrência:")).setBold();
    vetra::report::Band &occurrence = history.detail().setHeight(5);
    occurrence.addField({0, 0, dateWidth, 5}, QStringLiteral("dtresultLaudo"));
    occurrence.addField({dateWidth, 0, width - dateWidth, 5}, QStringLiteral("nome"));

    // The OBS text wraps, and its label stretches with it.
    vetra::report::Band &footer = r.summary().setHeight(12);
    footer.addLine({0, 1}, {width, 1});
    footer.addLabel({0, 3, 12, 5}, QStringLiteral("OBS:")).setBold();
    footer.addLabel({12, 3, width - 12, 5}, report.obs).setWordWrap().setAutoStretch();

    // The master data is the sample's table, with one row or none.
    return r.layout(dogRows(report));
}
