#pragma once
// "Cadastro de Logradouro": the newer register of the auxiliary streets (zk740046), a member of
// the action-list family with a grid on its page. It deletes nothing. A caller sets the two
// process-wide values before showing it:
//   vChamadorCadastraLograd    the caller's name; "frmBorrifSequencia" makes the register hand
//                              streets back
//   vLogradouroCadastraLograd  the street name typed in the caller; when the register is empty
//                              it offers to start a new street
// For "frmBorrifSequencia" every move to a saved row makes it the street handed back
// (handBack(): code "0", sequence "0", its type and name). Enter in the grid closes keeping it
// (Accepted); Esc in the grid closes with streetCleared() true, and the caller then clears its
// four street edits (registers/street_prompts/StreetEdits.h: clearStreetEdits). Fechar keeps
// the street handed back so far (Rejected, as the caller already holds it).

#include "registers/records/streets/StreetHandBack.h"
#include "framework/ActionListScreen.h"

#include <optional>

class QAction;

namespace vetra::ui {
class DbEdit;
class DbGrid;
} // namespace vetra::ui

class TfrmCadastraLograd : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = -1;
    static inline QString vChamadorCadastraLograd;
    static inline QString vLogradouroCadastraLograd;

    explicit TfrmCadastraLograd(QWidget *parent = nullptr);

    std::optional<vetra::registers::StreetHandBack> handBack() const { return m_handBack; }
    bool streetCleared() const { return m_streetCleared; }

protected:
    void firstShown() override;
    QWidget *firstField() const override;
    void actAlterarExecute() override;
    void actCancelarExecute() override;
    void actExcluirExecute() override;
    int keyAttempts() const override;
    void afterSave(bool inserted) override;

private:
    void FormShow();
    void actConsultarExecute();
    void qryPrincipalAfterScroll();
    bool handsBack() const;

    bool m_streetCleared = false;
    std::optional<vetra::registers::StreetHandBack> m_handBack;
    vetra::ui::DbEdit *dbeCodigo;
    vetra::ui::DbEdit *dbeTipo;
    vetra::ui::DbEdit *dbeDescricao;
    vetra::ui::DbEdit *dbeBairro;
    vetra::ui::DbGrid *dbgPrincipal;
    QAction *actImprimir;
    QAction *actConsultar;
    QAction *actAjuda;
};
