#pragma once
// "ACEs para cálculo BCMRI e dados de encoleiramento.": the staff named by the canine-survey
// search, all ticked; "&Gerar relatório..." shows the collar-team bonus report of the ticked
// ones, "&Cancelar" abandons the run. The search hands it a CollarTeamBonusRequest.

#include "canine_survey/records/search/CollarTeamBonusRequest.h"
#include "framework/HandOver.h"
#include "spraying/bonus/AgentTickDialog.h"
#include "spraying/records/bonus/CollarTeamBonus.h"

class TfrmSelAgenteBCMRIEncoleiramento : public AgentTickDialog,
    public vetra::framework::Receives<vetra::canine_survey::CollarTeamBonusRequest>
{
    Q_OBJECT

public:
    explicit TfrmSelAgenteBCMRIEncoleiramento(QWidget *parent = nullptr);

    // Rebuilds the search and lists its staff; a search that names nobody is refused and leaves
    // the dialog not ready.
    void receive(const vetra::canine_survey::CollarTeamBonusRequest &request) override;
    bool isReady() const { return m_ready; }

    void BitBtn1Click();

private:
    vetra::canine_survey::CollarTeamBonusRequest m_request;
    std::optional<vetra::canine_survey::CanineSearchStatement> m_statement;
    QList<vetra::spraying::TeamMember> m_staff;
    bool m_ready = false;
};
