/*
 * Lays out the team history report for one district and team leader. build opens the team history
 * query, copies its rows into a memory table, and reads the district and team names from the first
 * row for the title. The title band holds the headings, the names and the column captions, the
 * detail band prints one line per row, and the summary band prints a caption. preview shows the
 * built page model in a modal preview.
 */
#include "collars/distribution/TfrmRelHistoricoEquipe.h"

#include "collars/records/TeamJournal.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Formats.h"

TfrmRelHistoricoEquipe::TfrmRelHistoricoEquipe(int district, int leader)
    : m_district(district)
    , m_leader(leader)
{
}

vetra::report::PageModel TfrmRelHistoricoEquipe::build() const
{
    vetra::db::Query q(QStringLiteral("Vetra_ZPDR"));
    vetra::collars::TeamJournal::openTeamHistory(q, m_district, m_leader);
    // The table is filled before the names are read; an empty result leaves both names empty, so
    // those title labels print blank.
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);
    QString district;
    QString team;
    if (!q.isEmpty()) {
        q.first();
        district = q.field(QStringLiteral("distrito")).asString().trimmed();
        team = q.field(QStringLiteral("equipe")).asString().trimmed();
    }

    vetra::report::Report report(QStringLiteral("Historico Equipe"));
    const double width = report.contentSize().width();
    // The columns of a row line: operation date, operation, creation, recorder, the three sizes.
    const double cDate = 0, cOperation = 24, cCreated = 70, cWho = 108, cSmall = 158, cMedium = 169, cLarge = 180;
    // Each quantity column is 10 units wide: the small one spans 158 to 168, the medium one 169 to
    // 179 and the large one 180 to 190.
    const double qty = 10;

    vetra::report::Band &title = report.titleBand();
    title.addLabel({0, 0, width, 7}, QStringLiteral("Historico Equipe")).setBold().setFontSize(12)
        .setAlignment(Qt::AlignHCenter);
    title.addLabel({0, 8, width, 5}, QStringLiteral("Vetra - Zelmora")).setAlignment(Qt::AlignHCenter);
    // The district and the team print once, above every row line.
    title.addLabel({0, 16, width / 2, 5}, district).setBold();
    title.addLabel({width / 2, 16, width / 2, 5}, team).setBold();
    // The column captions sit at 23, and the rule under them at 28.5; a band height of 30 leaves
    // 1.5 below the rule before the first row line.
    const double heads = 23;
    title.addLabel({cDate, heads, cOperation - cDate, 5}, QStringLiteral("Data operação: ")).setBold().setFontSize(7);
    title.addLabel({cOperation, heads, cCreated - cOperation, 5}, QStringLiteral("Operação")).setBold().setFontSize(7);
    title.addLabel({cCreated, heads, cWho - cCreated, 5}, QStringLiteral("Dt.criação do registro:")).setBold().setFontSize(7);
    title.addLabel({cWho, heads, cSmall - cWho, 5}, QStringLiteral("Quem registrou:")).setBold().setFontSize(7);
    title.addLabel({cSmall, heads, qty, 5}, QStringLiteral("Pequena:")).setBold().setFontSize(7);
    title.addLabel({cMedium, heads, qty, 5}, QStringLiteral("Média:")).setBold().setFontSize(7);
    title.addLabel({cLarge, heads, qty, 5}, QStringLiteral("Grande:")).setBold().setFontSize(7);
    title.addLine({0, heads + 5.5}, {width, heads + 5.5});
    title.setHeight(heads + 7);

    vetra::report::Band &line = report.detail().setHeight(5);
    // Each row's date is converted from the raw field value and formatted, rather than printed as
    // stored; the creation stamp is handled the same way as a date-time.
    line.addField({cDate, 0, cOperation - cDate, 5}, [](const vetra::report::DataSource &s, int row) -> QVariant {
        return vetra::ui::formatDate(vetra::db::FieldValue::toDate(s.value(row, QStringLiteral("dataOperacao"))));
    }).setFontSize(7);
    line.addField({cOperation, 0, cCreated - cOperation, 5}, QStringLiteral("operacao")).setFontSize(7);
    line.addField({cCreated, 0, cWho - cCreated, 5}, [](const vetra::report::DataSource &s, int row) -> QVariant {
        return vetra::ui::formatDateTime(vetra::db::FieldValue::toDateTime(s.value(row, QStringLiteral("InseridoEm"))));
    }).setFontSize(7);
    // Prints 'inseridoPor - qemInseriu' with the second part trimmed; the separator is printed on
    // every line.
    line.addField({cWho, 0, cSmall - cWho, 5}, [](const vetra::report::DataSource &s, int row) -> QVariant {
        return vetra::db::FieldValue::toText(s.value(row, QStringLiteral("inseridoPor"))) + QStringLiteral(" - ")
               + vetra::db::FieldValue::toText(s.value(row, QStringLiteral("qemInseriu"))).trimmed();
    }).setFontSize(7);
    line.addField({cSmall, 0, qty, 5}, QStringLiteral("qt_coleira_pequena_pronta")).setAlignment(Qt::AlignRight).setFontSize(7);
    line.addField({cMedium, 0, qty, 5}, QStringLiteral("qt_coleira_media_pronta")).setAlignment(Qt::AlignRight).setFontSize(7);
    line.addField({cLarge, 0, qty, 5}, QStringLiteral("qt_coleira_grande_pronta")).setAlignment(Qt::AlignRight).setFontSize(7);

    report.summary().setHeight(7).addLabel({0, 1, width, 5}, QStringLiteral("Total remanecente: ")).setBold();
    return report.layout(rows);
}

void TfrmRelHistoricoEquipe::preview(QWidget *parent) const
{
    // build runs again on each call, so the history is read from the database every time the
    // preview opens.
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
