#include "spraying/bonus/TfrmSelAgenteBCMRI.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "spraying/bonus/BonusWorkbooks.h"
#include "spraying/bonus/TfrmRelBonificacaoBCMRI.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::spraying;

namespace {

vetra::db::Database &mainDb()
{
    const QString alias = QStringLiteral("Vetra_ZPDR");
    auto *db = vetra::db::Database::byAlias(alias);
    if (!db)
        throw vetra::db::DbError::usage(alias, QStringLiteral("Conexão não encontrada."));
    return *db;
}

} // namespace

TfrmSelAgenteBCMRI::TfrmSelAgenteBCMRI(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmSelAgenteBCMRI"));
    setWindowTitle(QStringLiteral("ACEs para cálculo BCMRI"));

    auto *group = new QGroupBox(QStringLiteral("ACEs:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    clbPrincipal = makeField<QListWidget>(QStringLiteral("clbPrincipal"), QStringLiteral("ACEs"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(clbPrincipal);

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Gerar relatório..."));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"));
    setCancelButton(BitBtn2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(420, 420);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelAgenteBCMRI::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelAgenteBCMRI::receive(const SprayingBonusRequest &request)
{
    m_request = request;
    m_request.selection.agents.reset();
    // A district user's table is the own district's, whatever the search chose.
    m_request.selection.district = bonusDistrict(vetra::framework::session().vNridedis, m_request.selection.district);
    m_ready = false;
    clbPrincipal->clear();
    try {
        vetra::db::Database &db = mainDb();
        const auto weights = readBonusWeights(db);
        if (const QString *refusal = std::get_if<QString>(&weights)) {
            vetra::ui::messages().error(*refusal, parentWidget());
            return;
        }
        m_weights = std::get<BonusWeights>(weights);
        m_rows = bonusRows(db, m_request.selection, m_weights);
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, parentWidget());
        return;
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        auto *item = new QListWidgetItem(m_rows[i].agentItem(), clbPrincipal);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_ready = true;
}

void TfrmSelAgenteBCMRI::BitBtn1Click()
{
    QList<QVariant> agents;
    for (int i = 0; i < clbPrincipal->count(); ++i) {
        if (clbPrincipal->item(i)->checkState() == Qt::Checked)
            agents << m_rows[size_t(i)].agent;
    }
    if (agents.isEmpty()) {
        refuse(clbPrincipal, QStringLiteral("Selecione pelo menos um colaborador."));
        return;
    }
    BonusSelection selection = m_request.selection;
    selection.agents = agents;
    std::vector<BonusRow> rows;
    QDateTime serverNow;
    try {
        vetra::db::Database &db = mainDb();
        rows = bonusRows(db, selection, m_weights);
        serverNow = db.serverNow();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    const QString filters = filterText(m_request.filters);
    hide();
    if (m_request.output == SprayingBonusRequest::Output::Report)
        TfrmRelBonificacaoBCMRI(std::move(rows), m_weights, filters, serverNow).preview(parentWidget());
    else
        exportBonusWorkbook(planilhaBCMRI(rows, serverNow, filters, m_weights), QStringLiteral("PlanilhaBCMRI"),
                            parentWidget());
    accept();
}
