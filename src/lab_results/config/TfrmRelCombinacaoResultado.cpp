/*
 * Builds and previews the "Combinação de Resultado" report. build reads the server time, the rule
 * rows and the method legend through the main connection, then declares the bands: a page header,
 * three column heads, a group header naming each pair, a shaded detail line per rule, a summary
 * with one legend line per method, and a page-number footer. It lays the rows out only after every
 * band is declared. preview builds a fresh page model and shows it in a modal preview.
 */
#include "lab_results/config/TfrmRelCombinacaoResultado.h"

#include "lab_results/records/config/ResultRules.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

vetra::report::PageModel TfrmRelCombinacaoResultado::build() const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The server's clock, not the workstation's, is used both as the print date and as the stamp
    // in the page header.
    const QDateTime now = db.serverNow();

    vetra::db::Query q(db);
    vetra::lab_results::ResultRules::selectForReport(q);
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);
    // The query is closed before methodLegend runs its own read on the same database.
    q.close();
    const QStringList methods = vetra::lab_results::ResultRules::methodLegend(db);

    const QString title = QStringLiteral("Combinação de Resultado");
    vetra::report::Report report(title);
    report.setPrintDateTime(now);
    // Every position and width below comes from the printable content width, so the layout follows
    // the page size.
    const double width = report.contentSize().width();

    vetra::report::Band &page = report.pageHeader().setHeight(18);
    page.addLabel({0, 0, 60, 5}, QStringLiteral("Zelmora - Vetra")).setBold();
    // Right-aligned: a 50-wide label starting at width − 50 ends exactly at the right margin.
    page.addLabel({width - 50, 0, 50, 5}, now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    page.addLabel({0, 5, 30, 5}, QStringLiteral("REL:0000"));
    page.addLabel({0, 11, width, 6}, title).setBold().setFontSize(12);

    // Three equal columns, e.g. width 190 gives col ≈ 63.33, with columns starting at 0, 63.33 and
    // 126.67.
    const double col = width / 3;
    vetra::report::Band &heads = report.columnHeader().setHeight(6);
    heads.addLabel({0, 0, col, 5}, QStringLiteral("Primeiro resultado:")).setBold();
    heads.addLabel({col, 0, col, 5}, QStringLiteral("Segundo resultado:")).setBold();
    heads.addLabel({2 * col, 0, col, 5}, QStringLiteral("Resultado da combinação:")).setBold();

    vetra::report::Group &pair = report.addGroup(QStringLiteral("doisTipos"));
    pair.header().setHeight(7).addField(
        {0, 1, width, 5},
        [](const vetra::report::DataSource &data, int row) {
            // The pair's header reads "Combinação: A + B", built from the trimmed nome and nome_1
            // of the row.
            return QVariant(QStringLiteral("Combinação: ") + data.value(row, QStringLiteral("nome")).toString().trimmed()
                            + QStringLiteral(" + ") + data.value(row, QStringLiteral("nome_1")).toString().trimmed());
        });

    vetra::report::Band &line = report.detail().setHeight(6);
    // The grey box is added before the three fields, at the same 0.5 offset, so it sits behind
    // them as a shaded line.
    line.addBox({0, 0.5, width, 5}, QColor(230, 230, 230));
    line.addField({0, 0.5, col, 5}, QStringLiteral("resultado_1"));
    line.addField({col, 0.5, col, 5}, QStringLiteral("resultado_2"));
    line.addField({2 * col, 0.5, col, 5}, QStringLiteral("resultado_final"));

    // One line per method under the rules.
    vetra::report::Band &summary = report.summary().setHeight(8 + 5 * methods.size());
    double y = 4;
    for (const QString &m : std::as_const(methods)) {
        summary.addLabel({0, y, width, 5}, m);
        y += 5;
    }

    report.pageFooter().setHeight(6).addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber,
                                                QStringLiteral("Pag.: "));
    return report.layout(rows);
}

void TfrmRelCombinacaoResultado::preview(QWidget *parent) const
{
    // Each preview calls build again, so it reads the database anew.
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
