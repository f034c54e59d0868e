/*
 * Builds the campaign picker, a search screen over the production database whose rows come from
 * setCampaignRows for the survey or treatment kind and which lists them as soon as it is built.
 * Enter on a non-empty list runs the base choose, then keeps the first two grid columns of the
 * handed-back row as the campaign number and description, and closes the query. The two subclasses
 * only give their columns, object name and title. The caller reads chosen() after exec returns.
 */
#include "larval/archiving/CampaignPicker.h"

#include "larval/archiving/ArchivingScreen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::larval {

CampaignPicker::CampaignPicker(ArchiveKind kind, const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent)
    : SearchScreen(RecordsRows{archiveProductionDatabase().alias(),
                               [kind](vetra::db::Query &rows, const vetra::framework::SearchCondition &) {
                                   // The search condition is ignored: each search lists all
                                   // campaigns of the kind again.
                                   setCampaignRows(rows, kind);
                                   rows.open();
                               }},
                   parent)
{
    // Enter alone picks: the grid keeps its double click.
    onEnter(addGrid(QStringLiteral("DBGrid1"), columns, false), [this] { choose(); });
    // The hand-back carries the first two columns, so each subclass must list the number first and
    // the description second.
    setHandBack({columns.at(0).field, columns.at(1).field});
    resize(640, 360);
    search();
}

void CampaignPicker::choose()
{
    vetra::db::Query &rows = results();
    if (!rows.isOpen() || rows.isEmpty())
        return;
    SearchScreen::choose();
    const QVariantMap &row = *handBack();
    const QList<vetra::ui::DbGrid::Column> columns = grid()->columns();
    // The number goes through toInt, so a value that is no number becomes 0, the same value the
    // archiving screen uses for no campaign chosen.
    m_chosen = Campaign{row.value(columns.at(0).field).toInt(), row.value(columns.at(1).field).toString()};
    rows.close();
}

} // namespace vetra::larval

TFrmNumPesq::TFrmNumPesq(QWidget *parent)
    : CampaignPicker(vetra::larval::ArchiveKind::Survey,
                     {{QStringLiteral("nridepes"), QStringLiteral("Nº da Pesq")},
                      {QStringLiteral("dsidepes"), QStringLiteral("Descrição")},
                      {QStringLiteral("tpidepes"), QStringLiteral("Tipo")},
                      {QStringLiteral("peamopes"), QStringLiteral("% de amostras")},
                      {QStringLiteral("dtinipes"), QStringLiteral("Início")},
                      {QStringLiteral("dtfimpes"), QStringLiteral("Fim")}},
                     parent)
{
    setObjectName(QStringLiteral("FrmNumPesq"));
    setWindowTitle(QStringLiteral("Nº Pesquisa"));
}

TFrmNumTrat::TFrmNumTrat(QWidget *parent)
    : CampaignPicker(vetra::larval::ArchiveKind::Treatment,
                     {{QStringLiteral("nridetra"), QStringLiteral("Nº de Trat")},
                      {QStringLiteral("dsidetra"), QStringLiteral("Descrição")},
                      {QStringLiteral("tporitra"), QStringLiteral("Tipo")},
                      {QStringLiteral("dtinitra"), QStringLiteral("Início")},
                      {QStringLiteral("dtfintra"), QStringLiteral("Fim")}},
                     parent)
{
    setObjectName(QStringLiteral("FrmNumTrat"));
    setWindowTitle(QStringLiteral("Nº de Tratamento"));
}
