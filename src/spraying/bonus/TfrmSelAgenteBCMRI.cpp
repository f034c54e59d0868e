/*
 * Lists the agents of the spraying bonus table and generates the report or spreadsheet for the
 * ticked ones. receive reads the weights, runs bonusRows with no agent filter and adds one ticked
 * item per row, so item i stands for m_rows[i]. BitBtn1Click gathers the ticked agents, reruns
 * bonusRows limited to them and reads the server time. It then previews TfrmRelBonificacaoBCMRI or
 * exports planilhaBCMRI, as the request asks, and accepts. m_ready is true only after the list was
 * filled.
 */
#include "spraying/bonus/TfrmSelAgenteBCMRI.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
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

TfrmSelAgenteBCMRI::TfrmSelAgenteBCMRI(QWidget *parent)
    : AgentTickDialog(QStringLiteral("frmSelAgenteBCMRI"), QStringLiteral("ACEs para cálculo BCMRI"), parent)
{
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelAgenteBCMRI::BitBtn1Click);
}

void TfrmSelAgenteBCMRI::receive(const SprayingBonusRequest &request)
{
    m_request = request;
    // With no agents set, the first query covers every agent in the selection.
    m_request.selection.agents.reset();
    // A district user's table is the own district's, whatever the search chose.
    m_request.selection.district = bonusDistrict(vetra::framework::session().vNridedis, m_request.selection.district);
    m_ready = false;
    clbPrincipal->clear();
    try {
        vetra::db::Database &db = vetra::db::mainConnection();
        const auto weights = readBonusWeights(db);
        // readBonusWeights yields either refusal text or the weights; a refusal stops here with
        // the dialog not ready.
        if (const QString *refusal = std::get_if<QString>(&weights)) {
            vetra::ui::messages().error(*refusal, parentWidget());
            return;
        }
        m_weights = std::get<BonusWeights>(weights);
        m_rows = bonusRows(db, m_request.selection, m_weights);
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, parentWidget());
        return;
    }
    // Items are added in m_rows order, which lets BitBtn1Click map list index i back to m_rows[i].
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
        vetra::db::Database &db = vetra::db::mainConnection();
        // Runs the query again for the ticked agents instead of filtering m_rows; the server time
        // comes from the same connection.
        rows = bonusRows(db, selection, m_weights);
        serverNow = db.serverNow();
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return;
    }
    const QString filters = filterText(m_request.filters);
    // Records the chosen agents only after both queries have succeeded.
    m_chosen = agents;
    hide();
    // Accepts the dialog after the export regardless of the result of exportBonusWorkbook, since a
    // failure has already shown its message.
    if (m_request.output == SprayingBonusRequest::Output::Report)
        TfrmRelBonificacaoBCMRI(std::move(rows), m_weights, filters, serverNow).preview(parentWidget());
    else
        exportBonusWorkbook(planilhaBCMRI(rows, serverNow, filters, m_weights), QStringLiteral("PlanilhaBCMRI"),
                            parentWidget());
    accept();
}
