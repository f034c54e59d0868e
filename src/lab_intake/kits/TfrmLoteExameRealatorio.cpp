/*
 * Builds the kit batch report and shows it in a modal preview. build() opens the batch rows
 * through KitBatches::openReport and loads them into a MemoryTable. It then lays out a title band
 * stamped with the database server's time and a group keyed on Id_lote_exame. Each group's header
 * lists the batch number, manufacturer, licence, method and expiry, and each detail line gives one
 * district description under that header. The page footer carries the page number. preview() calls
 * build() on every call, so each preview reads the database again.
 */
#include "lab_intake/kits/TfrmLoteExameRealatorio.h"

#include "lab_intake/records/reception/KitBatches.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

vetra::report::PageModel TfrmLoteExameRealatorio::build() const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The print time comes from the database server rather than the workstation clock, so every
    // printed copy carries the same time source.
    const QDateTime now = db.serverNow();

    vetra::db::Query q(db);
    vetra::lab_intake::KitBatches::openReport(q);
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);

    const QString title = QStringLiteral("Lote de exame");
    vetra::report::Report report(title);
    report.setPrintDateTime(now);
    // Every right-aligned or full-width position below is measured from this printable width.
    const double width = report.contentSize().width();

    vetra::report::Band &top = report.titleBand().setHeight(22);
    top.addLabel({0, 0, 60, 5}, QStringLiteral("Vetra - Zelmora")).setBold();
    // The timestamp box is 50 wide and ends at the right edge, at width - 50.
    top.addLabel({width - 50, 0, 50, 5}, now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    top.addLabel({0, 5, 60, 5}, QStringLiteral("ZK74000"));
    top.addLabel({0, 10, 60, 5}, QStringLiteral("KIRVANTE"));
    top.addLabel({0, 15, width, 6}, title).setBold().setFontSize(12);

    // Captions take the first 30 units of the header and the detail band, and values fill the rest
    // of the width.
    const double caption = 30;
    vetra::report::Group &batch = report.addGroup(QStringLiteral("Id_lote_exame"));
    vetra::report::Band &head = batch.header().setHeight(27);
    const std::pair<const char *, QString> lines[] = {
        {"Numero_lote", QStringLiteral("Número lote:")},
        {"Nome_fabricante", QStringLiteral("Fabricante:")},
        {"Numero_licenca", QStringLiteral("Nº licença:")},
        {"nome", QStringLiteral("Método:")},
    };
    // Rows are 5 tall from y = 1. The four looped lines sit at 1, 6, 11 and 16, and the expiry
    // line at 21 ends at 26, inside the header's height of 27.
    double y = 1;
    for (const auto &[field, text] : lines) {
        head.addLabel({0, y, caption, 5}, text).setBold();
        head.addField({caption, y, width - caption, 5}, QString::fromLatin1(field));
        y += 5;
    }
    head.addLabel({0, y, caption, 5}, QStringLiteral("Data validade:")).setBold();
    // Only the expiry goes through a date format. The other four fields print as they come.
    head.addField({caption, y, width - caption, 5}, QStringLiteral("Data_validade"), vetra::report::ValueFormat::date());

    vetra::report::Band &line = report.detail().setHeight(5);
    // The "Distrito:" caption starts at x = 30, so each district line sits under the header's
    // value column rather than its captions.
    line.addLabel({caption, 0, 20, 5}, QStringLiteral("Distrito:"));
    line.addField({caption + 20, 0, width - caption - 20, 5}, QStringLiteral("Descricao"));

    report.pageFooter().setHeight(6).addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber,
                                                QStringLiteral("Pag.: "));
    return report.layout(rows);
}

void TfrmLoteExameRealatorio::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
