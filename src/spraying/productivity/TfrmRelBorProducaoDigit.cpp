/*
 * Builds and previews the typist productivity report for a selection that holds the operation text
 * and a filter with its dates. build reads the rows through typistProductivityRows. It nests three
 * groups: operation (each starting a new page), district and typist, with one detail line per row.
 * The footers count "numbole" and sum "qt_item". preview shows the layout modally and offers to
 * save it to files.
 */
#include "spraying/productivity/TfrmRelBorProducaoDigit.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

using vetra::report::Aggregate;
using vetra::report::DataSource;
using vetra::report::ValueFormat;

TfrmRelBorProducaoDigit::TfrmRelBorProducaoDigit(vetra::db::Database &db, const Selection &selection)
    : m_db(db)
    , m_selection(selection)
{
}

QString TfrmRelBorProducaoDigit::periodLine() const
{
    // Produces the operation text in double quotes, then " de ", the from date, " a " and the to
    // date, each date formatted by formatDate.
    return QLatin1Char('"') + m_selection.operationText + QLatin1Char('"') + QStringLiteral(" de ")
           + vetra::ui::formatDate(m_selection.filter.from) + QStringLiteral(" a ")
           + vetra::ui::formatDate(m_selection.filter.to);
}

vetra::report::PageModel TfrmRelBorProducaoDigit::build() const
{
    const vetra::report::MemoryTable rows = vetra::spraying::typistProductivityRows(m_db, m_selection.filter);

    vetra::report::Report report(QStringLiteral("Módulo de Borrifação - Produção do digitador"));
    report.setPrintDateTime(m_db.serverNow());
    const double width = report.contentSize().width();
    // The header's left and right cells are each 45 wide, and its centre cells span width - 90
    // between them.
    const double side = 45;

    vetra::report::Band &header = report.pageHeader();
    header.addLabel({0, 0, side, 5}, QStringLiteral("Rel:ROI02")).setFontSize(8);
    header.addLabel({side, 0, width - 2 * side, 5}, QStringLiteral("KIRVANTE")).setBold().setFontSize(10)
        .setAlignment(Qt::AlignHCenter);
    header.addSystem({width - side, 0, side, 5}, vetra::report::SystemData::DateTime).setFontSize(8)
        .setAlignment(Qt::AlignRight);
    header.addLabel({side, 5.5, width - 2 * side, 5}, QStringLiteral("Zelmora - VETRA")).setFontSize(9)
        .setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 11, width, 5}, report.title()).setBold().setFontSize(11).setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 16.5, width, 5}, periodLine()).setFontSize(9).setAlignment(Qt::AlignHCenter);
    header.addLine({0, 22.5}, {width, 22.5}).setPenWidth(0.3);
    header.setHeight(23.5);

    vetra::report::Group &operation = report.addGroup(QStringLiteral("descricao_operacao"));
    operation.setForceNewPage();
    operation.header().setHeight(6);
    operation.header().addField({0, 0.5, width, 5}, QStringLiteral("descricao_operacao")).setBold().setFontSize(10);
    operation.footer().setHeight(6);
    operation.footer().addLabel({0, 0.5, width, 5}, QStringLiteral("Total da descrição da operação")).setBold()
        .setFontSize(9);

    vetra::report::Group &district = report.addGroup(QStringLiteral("nridedis"));
    district.header().setHeight(6);
    // The district's description; its code when the district table does not name it.
    district.header().addField({4, 0.5, width - 4, 5}, [](const DataSource &s, int row) -> QVariant {
        const QString name = vetra::db::FieldValue::toText(s.value(row, QStringLiteral("descricao_distrito"))).trimmed();
        return name.isEmpty() ? vetra::db::FieldValue::toText(s.value(row, QStringLiteral("nridedis"))) : name;
    }).setBold().setFontSize(9);
    district.footer().setHeight(6);
    district.footer().addLabel({4, 0.5, 40, 5}, QStringLiteral("Total do distrito:")).setBold().setFontSize(8);
    district.footer().addLabel({50, 0.5, 60, 5}, QStringLiteral("Total de boletim do distrito:")).setFontSize(8);
    district.footer().addAggregate({110, 0.5, 20, 5}, Aggregate::Count, QStringLiteral("numbole")).setFontSize(8);

    vetra::report::Group &typist = report.addGroup(QStringLiteral("numdigi"));
    vetra::report::Band &typistHead = typist.header();
    typistHead.setHeight(11);
    typistHead.addField({8, 0.5, width - 8, 5}, [](const DataSource &s, int row) -> QVariant {
        using vetra::db::FieldValue;
        return FieldValue::toText(s.value(row, QStringLiteral("numdigi"))) + QStringLiteral(" - ")
               + FieldValue::toText(s.value(row, QStringLiteral("nmauxsan"))).trimmed();
    }).setFontSize(8).setBold();
    // These are x positions. Each title spans up to the next position, for example 8 to 30 for
    // "Boletim:". The last title runs from 172 to the content width.
    const double cols[] = {8, 30, 50, 90, 130, 172};
    const QStringList titles{QStringLiteral("Boletim:"), QStringLiteral("Área:"), QStringLiteral("Dt. digit.:"),
                             QStringLiteral("Dt. modificação:"), QStringLiteral("Dig. que motificou reg.:"),
                             QStringLiteral("Quant. item:")};
    for (int i = 0; i < titles.size(); ++i)
        typistHead.addLabel({cols[i], 6, (i + 1 < titles.size() ? cols[i + 1] : width) - cols[i], 5}, titles.at(i))
            .setFontSize(8)
            .setBold();
    vetra::report::Band &typistFoot = typist.footer();
    typistFoot.setHeight(12);
    typistFoot.addLabel({8, 0.5, 60, 5}, QStringLiteral("Resumo do digitador:")).setBold().setFontSize(8);
    typistFoot.addLabel({8, 6, 60, 5}, QStringLiteral("Total de boletim do digitador:")).setFontSize(8);
    typistFoot.addAggregate({68, 6, 20, 5}, Aggregate::Count, QStringLiteral("numbole")).setFontSize(8);
    typistFoot.addLabel({95, 6, 50, 5}, QStringLiteral("Total de item do boletim:")).setFontSize(8);
    typistFoot.addAggregate({145, 6, 20, 5}, Aggregate::Sum, QStringLiteral("qt_item")).setFontSize(8);

    vetra::report::Band &line = report.detail().setHeight(5);
    line.addField({cols[0], 0, 20, 5}, QStringLiteral("numbole")).setFontSize(8);
    line.addField({cols[1], 0, 18, 5}, QStringLiteral("areabrg")).setFontSize(8);
    // Only the typing date gets an explicit date and time format. The modification date on the
    // next line prints as the field gives it.
    line.addField({cols[2], 0, 38, 5}, QStringLiteral("datdigi"), ValueFormat::date(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
        .setFontSize(8);
    line.addField({cols[3], 0, 38, 5}, QStringLiteral("modificadiEm")).setFontSize(8);
    line.addField({cols[4], 0, 40, 5}, QStringLiteral("Desc_modificadoPor")).setFontSize(8);
    line.addField({cols[5], 0, width - cols[5], 5}, QStringLiteral("qt_item")).setFontSize(8);
    return report.layout(rows);
}

void TfrmRelBorProducaoDigit::preview(QWidget *parent) const
{
    // The preview is a local object, shown by exec, and destroyed when the dialog closes.
    vetra::report::ReportPreview preview(build(), parent);
    preview.setObjectName(QStringLiteral("frmRelBorProducaoDigit"));
    // Only a failed save is reported. The file path the callback receives is ignored.
    vetra::report::offerReportFiles(preview, [parent](const QString &, bool saved) {
        if (!saved)
            vetra::ui::messages().error(QStringLiteral("Não foi possível gravar o arquivo."), parent);
    });
    preview.exec();
}
