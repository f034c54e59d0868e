#pragma once
// "ACEs para cálculo BCMRI": the agents of the spraying search's bonus table, all ticked; the
// user unticks those to leave out and generates the report or the spreadsheet the search asked
// for. The search hands a SprayingBonusRequest; the dialog is accepted once the output was made
// (the search closes after the report), and "&Cancelar" abandons the run.

#include "framework/HandOver.h"
#include "spraying/bonus/AgentTickDialog.h"
#include "spraying/records/bonus/SprayingBonus.h"

#include <vector>

class TfrmSelAgenteBCMRI : public AgentTickDialog,
    public vetra::framework::Receives<vetra::spraying::SprayingBonusRequest>
{
    Q_OBJECT
    // The agents ticked when the output was made (agesani; null for the bulletins without agent).
    Q_PROPERTY(QVariantList chosenAgents READ chosenAgents)

public:
    explicit TfrmSelAgenteBCMRI(QWidget *parent = nullptr);

    // Reads the weights and the table of every agent and lists the agents; a refusal or a
    // failed statement is shown and leaves the dialog not ready.
    void receive(const vetra::spraying::SprayingBonusRequest &request) override;
    // Whether there is a list to choose from (the opener shows the dialog only then).
    bool isReady() const { return m_ready; }

    // "&Gerar relatório...": the ticked agents' table and the output; nothing ticked is refused.
    void BitBtn1Click();
    QVariantList chosenAgents() const { return m_chosen; }

private:
    vetra::spraying::SprayingBonusRequest m_request;
    vetra::spraying::BonusWeights m_weights;
    std::vector<vetra::spraying::BonusRow> m_rows;
    QVariantList m_chosen;
    bool m_ready = false;
};
