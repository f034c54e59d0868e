#pragma once
// "Filtro": the planning grid's filter, by team and by release dates. "&Filtrar" hands the
// filter to the page that opened it (PlanningTeam::filtered) and closes.

#include "collars/planning/PlanningHandOver.h"
#include "framework/HandOver.h"
#include "framework/PromptDialog.h"

class QLineEdit;
class QPushButton;

class TfrmFiltro : public vetra::framework::PromptDialog, public vetra::framework::Receives<vetra::collars::PlanningTeam>
{
    Q_OBJECT

public:
    explicit TfrmFiltro(QWidget *parent = nullptr);
    ~TfrmFiltro() override;

    void receive(const vetra::collars::PlanningTeam &team) override;
    void btnFiltrarClick() { ok(); }
    // The filter of the last "&Filtrar".
    const vetra::collars::PlanningFilter &filter() const { return m_filter; }

    QLineEdit *mkeCodEquipe;
    QLineEdit *mkeDataInicial;
    QLineEdit *mkeDataFinal;
    QPushButton *btnFiltrar;
    QPushButton *btnSair;

protected:
    void handOver() override;

private:
    vetra::collars::PlanningTeam m_team;
    vetra::collars::PlanningFilter m_filter;
};
