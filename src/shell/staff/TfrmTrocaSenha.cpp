#include "shell/staff/TfrmTrocaSenha.h"

#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/records/StaffAccounts.h"
#include "framework/UpperCaseValidator.h"

#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::framework::session;
using vetra::registers::StaffPassword;
using vetra::shell::StaffAccounts;

TfrmTrocaSenha::TfrmTrocaSenha(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmTrocaSenha"));
    setWindowTitle(QStringLiteral("Troca de Senha"));

    edtSenhaAtual = makeField<QLineEdit>(QStringLiteral("edtSenhaAtual"));
    edtSenhaNova = makeField<QLineEdit>(QStringLiteral("edtSenhaNova"));
    edtConfirmaSenha = makeField<QLineEdit>(QStringLiteral("edtConfirmaSenha"));
    for (QLineEdit *edit : {edtSenhaAtual, edtSenhaNova, edtConfirmaSenha})
        edit->setEchoMode(QLineEdit::Password);
    // Six characters, as the user register takes them.
    for (QLineEdit *edit : {edtSenhaNova, edtConfirmaSenha}) {
        edit->setMaxLength(6);
        edit->setValidator(new vetra::framework::UpperCaseValidator(edit));
    }

    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    bitCancelar = makeButton(QStringLiteral("bitCancelar"), QStringLiteral("Cancelar"));
    connect(bitOk, &QPushButton::clicked, this, &TfrmTrocaSenha::bitOkClick);
    connect(bitCancelar, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(bitCancelar);

    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Senha Atual"), edtSenhaAtual), edtSenhaAtual);
    form->addRow(makeLabel(QStringLiteral("Senha Nova"), edtSenhaNova), edtSenhaNova);
    form->addRow(makeLabel(QStringLiteral("Confirmação"), edtConfirmaSenha), edtConfirmaSenha);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitOk);
    buttons->addWidget(bitCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    edtSenhaAtual->setFocus(Qt::OtherFocusReason);
}

void TfrmTrocaSenha::bitOkClick()
{
    const QString nova = edtSenhaNova->text().trimmed();
    const QString confirmacao = edtConfirmaSenha->text().trimmed();
    if (nova.isEmpty()) {
        refuse(edtSenhaNova, QStringLiteral("Digite a senha nova!"));
        return;
    }
    if (confirmacao.isEmpty()) {
        refuse(edtConfirmaSenha, QStringLiteral("Digite a confirmação da senha!"));
        return;
    }
    if (nova != confirmacao) {
        refuse(edtConfirmaSenha, QStringLiteral("A confirmação da senha não confere!"));
        return;
    }
    if (!currentPasswordMatches()) {
        vetra::ui::messages().info(QStringLiteral("Senha invalida!"), this);
        return;
    }
    if (!vetra::ui::messages().confirm(QStringLiteral("Sua senha sera trocada definitivamente! \r Deseja continuar?"), this))
        return;

    StaffAccounts::changePassword(vetra::db::mainConnection(), session().vCdauxsan.trimmed().toInt(),
                                  session().vNridedis.trimmed().toInt(), StaffPassword::hash(nova));
    accept();
}

bool TfrmTrocaSenha::currentPasswordMatches()
{
    bool codeOk = false;
    bool districtOk = false;
    const int code = session().vCdauxsan.trimmed().toInt(&codeOk);
    const int district = session().vNridedis.trimmed().toInt(&districtOk);
    if (!codeOk || !districtOk)
        return false;
    const std::optional<QString> row = StaffAccounts::storedPassword(vetra::db::mainConnection(), district, code);
    if (!row)
        return false;
    const QString stored = row->trimmed();
    const QString typed = edtSenhaAtual->text();
    // A row without a password takes one only from a blank current password.
    if (stored.isEmpty())
        return typed.trimmed().isEmpty();
    return StaffPassword::verify(stored, typed);
}
