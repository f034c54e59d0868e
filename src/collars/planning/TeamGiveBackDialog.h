#pragma once
// The return (TfrmColeirasDevolucao) and loss (TfrmColeirasPerdas) dialogs of the batch-based
// planning: the team's memo, the district's allotments the team drew on, and the collars given
// back per size, each capped at what the team still holds. The two differ only as their
// GiveBackKind says. The write is the family's form action.

#include "collars/planning/PlanningHandOver.h"
#include "framework/HandOver.h"
#include "framework/PickActionScreen.h"

#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vetra::collars {

struct GiveBackKind
{
    QString objectName;
    QString caption;
    QString buttonName;
    QString buttonText;
    // The question before writing, followed by the three counts.
    QString confirmText;
    bool loss;
};

class TeamGiveBackDialog : public vetra::framework::PickActionScreen, public vetra::framework::Receives<PlanningTeam>
{
    Q_OBJECT

public:
    ~TeamGiveBackDialog() override;

    void receive(const PlanningTeam &team) override;
    // The write button: the checks, the question, the rows.
    void giveBack();

    QPlainTextEdit *mmoInformacoes;
    QComboBox *cbbLote;
    QSpinBox *speGrande;
    QSpinBox *speMedia;
    QSpinBox *spePequena;
    QPushButton *btnGiveBack;
    QPushButton *btnSair;

protected:
    TeamGiveBackDialog(const GiveBackKind &kind, QWidget *parent);
    void firstShown() override;
    void reload() override { load(); }

private:
    // The memo, the allotments and the caps of the team; nothing without one.
    void load();
    // The lot chosen, a count given, none beyond what the team holds now.
    bool checks(const Collars &counts, int district);
    void capped(QSpinBox *spin, int cap);

    GiveBackKind m_kind;
    PlanningTeam m_team;
    std::optional<int> m_leader;
    Collars m_remaining;
};

} // namespace vetra::collars
