#pragma once
// "Troca de Senha": the logged-in user replaces the password of the own staff row. The current
// password is checked against the stored hash by the login's rule; the new one is stored as a
// hash of its normalised text.

#include "framework/PromptDialog.h"
#include "platform/db/AsRead.h"

class QLineEdit;
class QPushButton;

class TfrmTrocaSenha : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmTrocaSenha(QWidget *parent = nullptr);

    void bitOkClick() { ok(); }

protected:
    bool confirmed() override;
    void handOver() override;

private:
    bool currentPasswordMatches();

    // The stored password the current one was checked against: the change is made over it only.
    vetra::db::AsRead m_checkedPassword;

    QLineEdit *edtSenhaAtual;
    QLineEdit *edtSenhaNova;
    QLineEdit *edtConfirmaSenha;
    QPushButton *bitOk;
    QPushButton *bitCancelar;
};
