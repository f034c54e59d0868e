#include "larval/archiving/TfrmExpurgo3.h"

#include "larval/archiving/ArchivingScreen.h"
#include "larval/records/LarvalArchiving.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExpurgo3::TfrmExpurgo3(QWidget *parent)
    : vetra::ui::Screen(parent)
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
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    layout->addLayout(buttons);
    resize(640, 380);

    vetra::larval::setCampaignRows(*Query1, vetra::larval::ArchiveKind::Survey, vetra::larval::CampaignOrder::ByNumber);
    FormCreate();
}

TfrmExpurgo3::~TfrmExpurgo3() = default;

void TfrmExpurgo3::FormCreate()
{
    Query1->open();
    DBGrid1->bind(*Query1);
}

void TfrmExpurgo3::closeEvent(QCloseEvent *event)
{
    Query1->close();
    vetra::ui::Screen::closeEvent(event);
}

void TfrmExpurgo3::btOkClick()
{
    if (!Query1->isOpen() || Query1->isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Não existe registros a serem expurgados"), this);
        return;
    }
    const QString number = Query1->field(QStringLiteral("nridepes")).asString().trimmed();
    const QString refused = QStringLiteral("Não foi possível remover o registro nº ") + number
                            + QStringLiteral(", pois ainda existe uma referência em ZK740010 \"Tratamento Anti-Vetorial\" no Banco de Processamento");
    using Removal = vetra::larval::LarvalArchiving::SurveyRemoval;
    Removal removal = Removal::StillReferenced;
    try {
        removal = vetra::larval::LarvalArchiving::removeSurvey(vetra::larval::archiveProductionDatabase(), number.toInt());
    } catch (const vetra::db::DbError &e) {
        // Only a reference the engine itself enforces means that; anything else is an error of
        // its own and goes to the error box.
        if (!vetra::larval::isForeignKeyViolation(e))
            throw;
    }
    if (removal == Removal::Removed)
        vetra::ui::messages().info(QStringLiteral("Registro nº ") + number
                                       + QStringLiteral(" Foi removido da tabela ZK740001 no Banco de Processamento"),
                                   this);
    else if (removal == Removal::BulletinsInProduction)
        vetra::ui::messages().warning(QStringLiteral("Não foi possível remover o registro nº ") + number
                                          + QStringLiteral(", pois ainda existem boletins ou quarteirões concluídos desta pesquisa no Banco de Processamento. "
                                                           "Expurgue-os antes em \"089 - Pesquisa\"."),
                                      this);
    else
        vetra::ui::messages().warning(refused, this);
    Query1->close();
    Query1->open();
}
