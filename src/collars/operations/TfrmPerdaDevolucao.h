#pragma once
// "Perda e Devolução": the figures of one team, and the loss and the return of its collars, one
// form action of the pick-and-act family.

#include "collars/distribution/HubHandOver.h"
#include "collars/records/StockMove.h"
#include "framework/HandOver.h"
#include "framework/PickActionScreen.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vetra::ui {
class DatePicker;
}

class TfrmPerdaDevolucao : public vetra::framework::PickActionScreen, public vetra::framework::Receives<vetra::collars::HubTeam>
{
    Q_OBJECT

public:
    explicit TfrmPerdaDevolucao(QWidget *parent = nullptr);

    void receive(const vetra::collars::HubTeam &value) override;
    // The team chosen by the caller or by the team search: runs the code's exit handling.
    void setTeam(const QString &code);

    void carregaGrid();
    void mkeCodACEExit();
    void bmpGravarClick();

protected:
    void reload() override { carregaGrid(); }

private:
    // Something the team holds, counts given and none negative or beyond what it holds, the
    // team found.
    bool checks(const vetra::collars::Collars &loss, const vetra::collars::Collars &back, std::optional<int> leader,
                const vetra::collars::Collars &remaining);
    // The loss and the return field of a size: where a refusal about that size leaves the focus.
    QSpinBox *lossField(vetra::collars::CollarSize size) const;
    QSpinBox *returnField(vetra::collars::CollarSize size) const;
    void clearQuantities();
    void openAdjustment();
    void openUndo();

    vetra::ui::DatePicker *dtpFinal;
    QPushButton *bmpFiltraPorData;
    QLineEdit *mkeCodACE;
    QLineEdit *mkeDescriaoACE;
    QPushButton *bmpLocalizarEquipe;
    QTableWidget *stgPrincipal;
    QSpinBox *edtColeiraPerdidaP;
    QSpinBox *edtColeiraPerdidaM;
    QSpinBox *edtColeiraPerdidaG;
    vetra::ui::DatePicker *dtpDataPerda;
    QSpinBox *edtQtColeiraDevolucaoP;
    QSpinBox *edtQtColeiraDevolucaoM;
    QSpinBox *edtQtColeiraDevolucaoG;
    vetra::ui::DatePicker *dtpDataDevolucao;
    QPushButton *bmpGravar;
    QPushButton *bmpCancelar;
    QPushButton *bmpAjuste;
    QPushButton *bmpDesfazerOperacao;
    QPushButton *bmpSair;

    vetra::collars::HubTeam m_hub;
};
