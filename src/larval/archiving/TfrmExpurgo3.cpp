/*
 * Removes a survey's own row from the production register. A grid lists the surveys by number, and
 * Ok hands the current row to the pick-action base, whose act calls removeSurvey and turns its
 * result into a message. In a session on the history database the query is never opened and Ok
 * only warns. Picking a row again reopens the list and moves back to the same survey number, so
 * the act reads current column values. The query is closed when the screen closes.
 */
#include "larval/archiving/TfrmExpurgo3.h"

#include "framework/FormBuilder.h"
#include "larval/archiving/ArchivingScreen.h"
#include "larval/records/LarvalArchiving.h"
#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PickAgain.h"

#include <QPushButton>
#include <QVBoxLayout>

TfrmExpurgo3::TfrmExpurgo3(QWidget *parent)
    : PickActionScreen(parent)
    , Query1(std::make_unique<vetra::db::Query>(vetra::larval::archiveProductionDatabase()))
{
    setObjectName(QStringLiteral("frmExpurgo3"));
    setWindowTitle(QStringLiteral("Expurgo [Tabela ZK740001]"));
    DBGrid1 = new vetra::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Pesquisas larvárias"));
    DBGrid1->setColumns({{QStringLiteral("nridepes"), QStringLiteral("Nº da pesquisa")},
                         {QStringLiteral("dsidepes"), QStringLiteral("Descrição")},
                         {QStringLiteral("tpidepes"), QStringLiteral("Tipo")},
                         {QStringLiteral("peamopes"), QStringLiteral("% de amostrar")},
                         {QStringLiteral("dtinipes"), QStringLiteral("Início")},
                         {QStringLiteral("dtfimpes"), QStringLiteral("Fim")}});
    btOk = makeButton(QStringLiteral("btOk"), QStringLiteral("&Ok"));
    connect(btOk, &QPushButton::clicked, this, &TfrmExpurgo3::btOkClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({}, {btOk}));
    resize(640, 380);

    // The query text is set once here; FormCreate and reload only open or reopen it.
    vetra::larval::setCampaignRows(*Query1, vetra::larval::ArchiveKind::Survey, vetra::larval::CampaignOrder::ByNumber);
    FormCreate();
    // The survey picked again is read again, as another user may have changed it.
    vetra::ui::onPickAgain(DBGrid1, [this] {
        // With no current row there is no number to return to, so nothing is reloaded.
        if (!Query1->isOpen() || Query1->isEmpty())
            return;
        // The number is read before reload closes the query, and locate then looks for that survey
        // among the reopened rows.
        const QVariant number = Query1->field(QStringLiteral("nridepes")).asVariant();
        reload();
        Query1->locate(QStringLiteral("nridepes"), number);
    });
}

TfrmExpurgo3::~TfrmExpurgo3() = default;

void TfrmExpurgo3::FormCreate()
{
    // On the history database the list would be the history's own surveys: nothing is listed.
    if (!vetra::larval::onHistorySession())
        Query1->open();
    // The grid is bound in either case, also when the query stays closed on the history session.
    DBGrid1->bind(*Query1);
}

void TfrmExpurgo3::firstShown()
{
    // Warns when the screen is first shown that this session lists nothing; btOk repeats the same
    // refusal.
    if (vetra::larval::onHistorySession())
        vetra::ui::messages().warning(vetra::larval::historySessionRefusal(), this);
}

void TfrmExpurgo3::closeEvent(QCloseEvent *event)
{
    Query1->close();
    vetra::ui::Screen::closeEvent(event);
}

void TfrmExpurgo3::reload()
{
    Query1->close();
    // Same check as FormCreate, so a reload on the history session leaves the list closed.
    if (!vetra::larval::onHistorySession())
        Query1->open();
}

void TfrmExpurgo3::btOkClick()
{
    using Removal = vetra::larval::LarvalArchiving::SurveyRemoval;
    // Checked again here so that no removal is ever attempted from a history session, whatever the
    // grid holds.
    if (vetra::larval::onHistorySession()) {
        vetra::ui::messages().warning(vetra::larval::historySessionRefusal(), this);
        return;
    }
    Action remove;
    // notFound and notFoundAs give the text and its level for the case of no record to act on.
    remove.notFound = QStringLiteral("Não existe registros a serem expurgados");
    remove.notFoundAs = Notice::Info;
    remove.act = [this](vetra::db::Query &row) {
        // The number is trimmed once and used both for toInt and in every message below.
        const QString number = row.field(QStringLiteral("nridepes")).asString().trimmed();
        // Starts as StillReferenced so that a foreign key violation caught below, which leaves
        // removal untouched, ends in the ZK740010 reference message.
        Removal removal = Removal::StillReferenced;
        try {
            // The survey as listed: one another user changed or removed since is refused.
            removal = vetra::larval::LarvalArchiving::removeSurvey(
                vetra::larval::archiveProductionDatabase(), number.toInt(),
                vetra::db::AsRead::fromCurrentRow(row, vetra::larval::LarvalArchiving::surveyColumns()));
        } catch (const vetra::db::DbError &e) {
            // Only a reference the engine itself enforces means that; anything else is an error of
            // its own and goes to the error box.
            if (!vetra::larval::isForeignKeyViolation(e))
                throw;
        }
        const QString refused = QStringLiteral("Não foi possível remover o registro nº ") + number;
        // Removed succeeds with an info note; BulletinsInProduction is refused with a warning
        // pointing to 089; any other result, StillReferenced included, is refused as a reference
        // from ZK740010.
        if (removal == Removal::Removed)
            return Outcome{true,
                           QStringLiteral("Registro nº ") + number
                               + QStringLiteral(" Foi removido da tabela ZK740001 no Banco de Processamento"),
                           Notice::Info};
        if (removal == Removal::BulletinsInProduction)
            return Outcome{false,
                           refused
                               + QStringLiteral(", pois ainda existem boletins ou quarteirões concluídos desta pesquisa no Banco de Processamento. "
                                                "Expurgue-os antes em \"089 - Pesquisa\"."),
                           Notice::Warning};
        return Outcome{false,
                       refused
                           + QStringLiteral(", pois ainda existe uma referência em ZK740010 \"Tratamento Anti-Vetorial\" no Banco de Processamento"),
                       Notice::Warning};
    };
    runAction(remove);
}
