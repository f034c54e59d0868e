/*
 * Reads every batch through CollarBatchLists::openAll and lays out the received-batches report: a
 * title, a column header and one detail line per row. preview only calls build and shows the modal
 * dialog, so each preview reads the database again.
 */
#include "collars/batches/TfrmRegistroColeiraRelSES.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TextFit.h"
#include "platform/ui/Formats.h"

namespace {

// Turns a field's value into a date and formats it for display; both date columns use it.
QVariant dateOf(const vetra::report::DataSource &s, int row, const QString &field)
{
    return vetra::ui::formatDate(vetra::db::FieldValue::toDate(s.value(row, field)));
}

} // namespace

vetra::report::PageModel TfrmRegistroColeiraRelSES::build() const
{
    vetra::db::Database *db = &vetra::db::mainConnection();
    vetra::db::Query q(*db);
    vetra::collars::CollarBatchLists::openAll(q);
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);

    vetra::report::Report report(QStringLiteral("Lotes de coleiras recebida pela SES"));
    // The printed time comes from the server clock of the same connection, not from the local
    // machine.
    report.setPrintDateTime(db->serverNow());
    const double width = report.contentSize().width();
    // Column starts in millimetres: number 0–40, maker 40–110, expiry 110–135, received 135–160,
    // quantity from 160 to the content width.
    const double cLote = 0, cMaker = 40, cExpiry = 110, cReceived = 135, cQty = 160;

    vetra::report::Band &title = report.titleBand();
    // The right 45 mm of both title rows hold the date, time and report code, so the left labels
    // end before them.
    title.addLabel({0, 0, width - 45, 6}, QStringLiteral("Zelmora - Dododu Leishmaniose")).setBold().setFontSize(12);
    title.addSystem({width - 45, 0, 45, 5}, vetra::report::SystemData::DateTime).setAlignment(Qt::AlignRight);
    title.addLabel({0, 7, width - 45, 5}, QStringLiteral("Lotes de coleiras recebida pela SES")).setBold();
    title.addLabel({width - 45, 7, 45, 5}, QStringLiteral("REL641")).setAlignment(Qt::AlignRight);
    title.setHeight(14);

    vetra::report::Band &heads = report.columnHeader();
    heads.addLabel({cLote, 0, cMaker - cLote, 5}, QStringLiteral("Nº do Lote:")).setBold();
    heads.addLabel({cMaker, 0, cExpiry - cMaker, 5}, QStringLiteral("Fabricante:")).setBold();
    heads.addLabel({cExpiry, 0, cReceived - cExpiry, 5}, QStringLiteral("Data validade:")).setBold();
    heads.addLabel({cReceived, 0, cQty - cReceived, 5}, QStringLiteral("Data recebida:")).setBold();
    heads.addLabel({cQty, 0, width - cQty, 5}, QStringLiteral("Qt. coleiras:")).setBold().setAlignment(Qt::AlignRight);
    heads.addLine({0, 5.5}, {width, 5.5});
    // Each line keeps a millimetre above it, so one that grew stays apart from the next; the
    // header gives it up, and the first line prints where it always did.
    constexpr double gap = 1;
    // With gap 1 the header is 6 high and each field sits 1 down in its line, so the first line's
    // text still starts 7 below the header's top.
    heads.setHeight(7 - gap);

    // Batches are told apart by the end of their number: a number or a maker longer than its
    // column goes on under itself short of the next column, and the line grows.
    vetra::report::Band &line = report.detail().setHeight(5);
    // Taking off kTextGap keeps a stretched number or maker that far from the next column's text.
    line.addField({cLote, gap, cMaker - cLote - vetra::report::kTextGap, 5 - gap}, QStringLiteral("Numero_Lote"))
        .setAutoStretch();
    line.addField({cMaker, gap, cExpiry - cMaker - vetra::report::kTextGap, 5 - gap}, QStringLiteral("Fabricante"))
        .setAutoStretch();
    // The dates and the quantity never stretch, so only the number or the maker can make a line
    // grow.
    line.addField({cExpiry, gap, cReceived - cExpiry, 5 - gap},
                  [](const vetra::report::DataSource &s, int row) { return dateOf(s, row, QStringLiteral("Data_Validade")); });
    line.addField({cReceived, gap, cQty - cReceived, 5 - gap},
                  [](const vetra::report::DataSource &s, int row) { return dateOf(s, row, QStringLiteral("Data_Recebimento")); });
    line.addField({cQty, gap, width - cQty, 5 - gap}, QStringLiteral("Qt_Coleira_recebida")).setAlignment(Qt::AlignRight);
    return report.layout(rows);
}

void TfrmRegistroColeiraRelSES::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
