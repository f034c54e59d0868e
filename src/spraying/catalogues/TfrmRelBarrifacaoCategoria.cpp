/*
 * Builds the list of spraying categories as a page model and shows it in a modal preview. build
 * reads every category through openCategoryListing into a memory table and stamps the server's
 * time as the print time. It then lays out a page header, a column header and one detail band per
 * row. preview lays out build's result and, through offerReportFiles, lets the user save it to
 * files.
 */
#include "spraying/catalogues/TfrmRelBarrifacaoCategoria.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/SprayingLookups.h"

// The report form carried a title of another list; this one names its own rows.
const QString TfrmRelBarrifacaoCategoria::title = QStringLiteral("Relação de Categorias de Borrifação");

TfrmRelBarrifacaoCategoria::TfrmRelBarrifacaoCategoria(vetra::db::Database &db)
    : m_db(db)
{
}

vetra::report::PageModel TfrmRelBarrifacaoCategoria::build() const
{
    vetra::db::Query q(m_db);
    vetra::spraying::openCategoryListing(q);
    // The rows are read once here, so the layout below works on this table and not on the query.
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);

    vetra::report::Report report(title);
    report.setPrintDateTime(m_db.serverNow());
    const double width = report.contentSize().width();
    // side is the width of the report code on the left and of the date box on the right, and the
    // title takes the rest. For a content width of 190, the title spans 45 to 145 and is 100 wide.
    const double side = 45;

    vetra::report::Band &header = report.pageHeader();
    // The two bold labels split the first line into halves, and the second one is right-aligned.
    header.addLabel({0, 0, width / 2, 5}, QStringLiteral("Vetra - Zelmora")).setBold().setFontSize(10);
    header.addLabel({width / 2, 0, width / 2, 5}, QStringLiteral("KIRVANTE")).setBold().setFontSize(10)
        .setAlignment(Qt::AlignRight);
    header.addLabel({0, 6, side, 5}, QStringLiteral("REL:0000")).setFontSize(8);
    header.addLabel({side, 6, width - 2 * side, 5}, title).setBold().setFontSize(11).setAlignment(Qt::AlignHCenter);
    header.addSystem({width - side, 6, side, 5}, vetra::report::SystemData::DateTime).setFontSize(8)
        .setAlignment(Qt::AlignRight);
    // The rule sits at 12, just under the second line (top 6, height 5), and a band height of 13
    // leaves one unit below it.
    header.addLine({0, 12}, {width, 12}).setPenWidth(0.3);
    header.setHeight(13);

    vetra::report::Band &heads = report.columnHeader();
    // The name column runs from 0 to 90 and the description from 92 to the right edge, the same
    // spans the detail fields use.
    heads.addLabel({0, 0, 90, 5}, QStringLiteral("Código / Nome:")).setBold().setFontSize(8);
    heads.addLabel({92, 0, width - 92, 5}, QStringLiteral("Descrição")).setBold().setFontSize(8);
    heads.setHeight(6);

    // A long name goes on under itself, so its activation after it is never cut.
    vetra::report::Band &line = report.detail().setHeight(5);
    // Joins the code, " - ", the trimmed name and the trimmed activation in parentheses with no
    // space before them. Code 7, name "Abc " and activation "S" give "7 - Abc(S)".
    line.addField({0, 0, 90, 5}, [](const vetra::report::DataSource &s, int row) -> QVariant {
        using vetra::db::FieldValue;
        return FieldValue::toText(s.value(row, QStringLiteral("id_Borrifacao_Categoria"))) + QStringLiteral(" - ")
               + FieldValue::toText(s.value(row, QStringLiteral("nome"))).trimmed() + QStringLiteral("(")
               + FieldValue::toText(s.value(row, QStringLiteral("ind_ativacao"))).trimmed() + QStringLiteral(")");
    }).setFontSize(8).setAutoStretch();
    // Both fields auto-stretch, so a long name or a wrapped description makes the row taller.
    line.addField({92, 0, width - 92, 5}, QStringLiteral("descricao")).setFontSize(8).setWordWrap().setAutoStretch();
    return report.layout(rows);
}

void TfrmRelBarrifacaoCategoria::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.setObjectName(QStringLiteral("frmRelBarrifacaoCategoria"));
    // The callback speaks only when a file could not be written; a save that works says nothing.
    vetra::report::offerReportFiles(preview, [parent](const QString &, bool saved) {
        if (!saved)
            vetra::ui::messages().error(QStringLiteral("Não foi possível gravar o arquivo."), parent);
    });
    preview.exec();
}
