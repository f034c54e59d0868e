/*
 * Lists the staff found by the canine-survey search and previews the collar-team bonus report for
 * the ticked ones. receive rebuilds the search statement from the request's filter and user, lists
 * searchStaff's members all ticked, and keeps the statement for later. BitBtn1Click maps ticked
 * indexes back to m_staff, computes collarTeamBonus with the kept statement, reads the server
 * time, previews TfrmRelEncoleiramentoBCMRI and accepts. A refusal, a failed query or an empty
 * staff list ends receive with m_ready false.
 */
#include "spraying/bonus/TfrmSelAgenteBCMRIEncoleiramento.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "spraying/bonus/TfrmRelEncoleiramentoBCMRI.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::spraying;

TfrmSelAgenteBCMRIEncoleiramento::TfrmSelAgenteBCMRIEncoleiramento(QWidget *parent)
    : AgentTickDialog(QStringLiteral("frmSelAgenteBCMRIEncoleiramento"),
                      QStringLiteral("ACEs para cálculo BCMRI e dados de encoleiramento."), parent)
{
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelAgenteBCMRIEncoleiramento::BitBtn1Click);
}

void TfrmSelAgenteBCMRIEncoleiramento::receive(const vetra::canine_survey::CollarTeamBonusRequest &request)
{
    m_request = request;
    m_ready = false;
    // Clears the statement and the list first, so a refused build leaves no stale statement and
    // nothing to tick.
    m_statement.reset();
    clbPrincipal->clear();
    auto built = vetra::canine_survey::CanineSearchStatement::build(request.filter, request.user);
    if (const auto *refusal = std::get_if<vetra::canine_survey::FilterRefusal>(&built)) {
        vetra::ui::messages().info(refusal->message, parentWidget());
        return;
    }
    m_statement = std::get<vetra::canine_survey::CanineSearchStatement>(std::move(built));
    try {
        m_staff = searchStaff(vetra::db::mainConnection(), *m_statement);
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, parentWidget());
        return;
    }
    if (m_staff.isEmpty()) {
        vetra::ui::messages().info(
            QStringLiteral("Não foi encontrado registro para geração do relatório.\rFaça uma nova pesquisa."), parentWidget());
        return;
    }
    for (const TeamMember &m : m_staff) {
        auto *item = new QListWidgetItem(m.item(), clbPrincipal);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_ready = true;
}

void TfrmSelAgenteBCMRIEncoleiramento::BitBtn1Click()
{
    QList<TeamMember> chosen;
    // Item i matches m_staff[i], because receive adds the items in m_staff order.
    for (int i = 0; i < clbPrincipal->count(); ++i) {
        if (clbPrincipal->item(i)->checkState() == Qt::Checked)
            chosen << m_staff.at(i);
    }
    if (chosen.isEmpty()) {
        refuse(clbPrincipal, QStringLiteral("Selecione pelo menos um colaborador."));
        return;
    }
    CollarTeamBonus bonus;
    QDateTime now;
    try {
        vetra::db::Database &db = vetra::db::mainConnection();
        // A statement exists here: the list is filled only after it was built, and an empty
        // selection returned above.
        bonus = collarTeamBonus(db, m_request.filter, *m_statement, chosen);
        now = db.serverNow();
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return;
    }
    hide();
    TfrmRelEncoleiramentoBCMRI(std::move(bonus), now).preview(parentWidget());
    accept();
}
