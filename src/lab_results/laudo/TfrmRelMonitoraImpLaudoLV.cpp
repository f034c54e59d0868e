/*
 * Builds the print-log listing (RCI16) as a page model. The constructor reads the listing for a
 * filter from the main connection and passes the result of layout to the preview base. layout sets
 * up a page header, a detail band that prints once per district with the district's name and the
 * column headings, and a sub-detail whose rows are that district's logged lines. It then lays the
 * report out over a one-column table of district descriptions. The sub-detail finds each district
 * by the detail row number, so that table and the captured district list must hold the districts
 * in the same order.
 */
#include "lab_results/laudo/TfrmRelMonitoraImpLaudoLV.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

using vetra::lab_results::PrintLogDistrict;
using vetra::lab_results::PrintLogLine;
using vetra::lab_results::PrintLogListing;

namespace {

// The user column starts at 0 and the action column starts where it ends. The date column takes
// what the content width leaves after both columns.
constexpr double userWidth = 80;
constexpr double actionWidth = 60;

// Turns one district's lines into an in-memory table whose column names match the fields of the
// sub-detail band, one row per logged line, in the district's own order. A district with no lines
// gives an empty table.
std::shared_ptr<const vetra::report::DataSource> linesOf(const PrintLogDistrict &district)
{
    auto table = std::make_shared<vetra::report::MemoryTable>(
        QStringList{QStringLiteral("usuario"), QStringLiteral("ocorrencia"), QStringLiteral("data")});
    for (const PrintLogLine &line : district.lines)
        table->addRow({line.user, line.action, line.occurredAt});
    return table;
}

} // namespace

TfrmRelMonitoraImpLaudoLV::TfrmRelMonitoraImpLaudoLV(const vetra::lab_results::PrintLogFilter &filter, QWidget *parent)
    : vetra::report::ReportPreview(layout(vetra::lab_results::readPrintLog(vetra::db::mainConnection(), filter)),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelMonitoraImpLaudoLV"));
}

vetra::report::PageModel TfrmRelMonitoraImpLaudoLV::layout(const PrintLogListing &listing)
{
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Portrait);
    report.setPrintDateTime(listing.printedAt);
    // Every horizontal position below is derived from this width. For example, the date column is
    // width − 80 − 60 = width − 140 wide.
    const double width = report.contentSize().width();

    vetra::report::Band &header = report.pageHeader().setHeight(24);
    header.addSystem({0, 0, 45, 5}, vetra::report::SystemData::DateTime).setFontSize(8);
    header.addLabel({0, 0, width, 5}, QStringLiteral("Vetra - Zelmora")).setAlignment(Qt::AlignHCenter).setBold();
    header.addLabel({width - 30, 0, 30, 5}, QStringLiteral("RCI16")).setAlignment(Qt::AlignRight).setBold();
    header.addLabel({0, 5, width, 5}, QStringLiteral("KIRVANTE")).setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 10, width, 5}, QStringLiteral("Pesquisa Larvária: 3/1998 (Teste/Paralelo) "))
        .setAlignment(Qt::AlignHCenter)
        .setFontSize(8);
    header.addLabel({0, 16, width, 6}, title).setAlignment(Qt::AlignHCenter).setBold().setFontSize(11);
    header.addLine({0, 23}, {width, 23});

    // One band per district: its name and the column headings.
    vetra::report::Band &detail = report.detail().setHeight(12);
    detail.addField({0, 1, width, 5}, QStringLiteral("Descricao")).setBold();
    detail.addLabel({0, 7, userWidth, 5}, QStringLiteral("Usuário")).setFontSize(8).setBold();
    detail.addLabel({userWidth, 7, actionWidth, 5}, QStringLiteral("Ocorrência")).setFontSize(8).setBold();
    detail.addLabel({userWidth + actionWidth, 7, width - userWidth - actionWidth, 5}, QStringLiteral("Data da ocorrência"))
        .setFontSize(8)
        .setBold();

    // The lambda below captures this copy by value, so the sub-detail callback does not depend on
    // the lifetime of the listing argument.
    const QList<PrintLogDistrict> districts = listing.districts;
    // The callback ignores the detail's data source and uses only its row number, so row n must be
    // the n-th district. That holds because the rows table at the end is filled from the same
    // copy, in the same order.
    vetra::report::SubDetail &lines = report.addSubDetail(
        [districts](const vetra::report::DataSource &, int row) { return linesOf(districts.at(row)); });
    vetra::report::Band &line = lines.detail().setHeight(4.5);
    line.addField({0, 0, userWidth, 4.5}, QStringLiteral("usuario")).setFontSize(8);
    line.addField({userWidth, 0, actionWidth, 4.5}, QStringLiteral("ocorrencia")).setFontSize(8);
    line.addField({userWidth + actionWidth, 0, width - userWidth - actionWidth, 4.5}, QStringLiteral("data")).setFontSize(8);

    vetra::report::Band &footer = report.pageFooter().setHeight(8);
    footer.addLine({0, 0.5}, {width, 0.5});
    footer.addLabel({0, 2, width - 30, 5},
                    QStringLiteral("Lista das transações realizada no sistema. Atualmente este relatório lista somente "
                                   "impressões de laudo. "))
        .setFontSize(7);
    footer.addSystem({width - 30, 2, 30, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pag.: "))
        .setAlignment(Qt::AlignRight)
        .setFontSize(8);

    // The detail's own data is one row per district carrying only its description, which feeds the
    // "Descricao" field of the detail band.
    vetra::report::MemoryTable rows(QStringList{QStringLiteral("Descricao")});
    for (const PrintLogDistrict &district : districts)
        rows.addRow({district.descricao});
    return report.layout(rows);
}
