/*
 * Builds the password-change prompt and carries out the change on the session's own staff row,
 * found by the session's code and district. The field checks registered here cover only the new
 * password and its confirmation. confirmed then checks the current password against the stored one
 * and asks the user to go on, and handOver writes the new hash. currentPasswordMatches fills
 * m_checkedPassword with the stored password it read, and changePassword receives it, tying the
 * write to that read.
 */
#include "shell/staff/TfrmTrocaSenha.h"

#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/records/StaffAccounts.h"
#include "framework/UpperCaseValidator.h"

#include <QLineEdit>
#include <QPushButton>

using vetra::framework::session;
using vetra::registers::StaffPassword;
using vetra::shell::StaffAccounts;

TfrmTrocaSenha::TfrmTrocaSenha(QWidget *parent)
    : PromptDialog(parent)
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
        // Same validator as the user register's password field, so a password set there can be
        // typed the same way here.
        edit->setValidator(new vetra::framework::UpperCaseValidator(edit));
    }
    form()
        .row(QStringLiteral("Senha Atual"), edtSenhaAtual)
        .row(QStringLiteral("Senha Nova"), edtSenhaNova)
        .row(QStringLiteral("Confirmação"), edtConfirmaSenha);

    addCheck(edtSenhaNova, [this] {
        return edtSenhaNova->text().trimmed().isEmpty() ? QStringLiteral("Digite a senha nova!") : QString();
    });
    addCheck(edtConfirmaSenha, [this] {
        return edtConfirmaSenha->text().trimmed().isEmpty() ? QStringLiteral("Digite a confirmação da senha!") : QString();
    });
    // Both texts are trimmed before comparing, so "ABC " confirms "ABC".
    addCheck(edtConfirmaSenha, [this] {
        return edtSenhaNova->text().trimmed() != edtConfirmaSenha->text().trimmed()
                   ? QStringLiteral("A confirmação da senha não confere!")
                   : QString();
    });

    bitOk = addOkButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    bitCancelar = addCancelButton(QStringLiteral("bitCancelar"), QStringLiteral("Cancelar"));

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    edtSenhaAtual->setFocus(Qt::OtherFocusReason);
}

bool TfrmTrocaSenha::confirmed()
{
    // A wrong current password is refused on its own field before any question is asked.
    if (!currentPasswordMatches())
        return refuse(edtSenhaAtual, QStringLiteral("Senha invalida!"));
    // The "\r" splits the question into two lines in the message box.
    return vetra::ui::messages().confirm(QStringLiteral("Sua senha sera trocada definitivamente! \r Deseja continuar?"), this);
}

void TfrmTrocaSenha::handOver()
{
    // The new text is trimmed before hashing. m_checkedPassword was filled by
    // currentPasswordMatches during confirmed, so the write is made over the password that was
    // checked.
    StaffAccounts::changePassword(vetra::db::mainConnection(), session().vCdauxsan.trimmed().toInt(),
                                  session().vNridedis.trimmed().toInt(), StaffPassword::hash(edtSenhaNova->text().trimmed()),
                                  m_checkedPassword);
}

bool TfrmTrocaSenha::currentPasswordMatches()
{
    bool codeOk = false;
    bool districtOk = false;
    const int code = session().vCdauxsan.trimmed().toInt(&codeOk);
    const int district = session().vNridedis.trimmed().toInt(&districtOk);
    // An unreadable session code or district refuses the change instead of looking up the row with
    // code or district 0.
    if (!codeOk || !districtOk)
        return false;
    const std::optional<QString> row =
        StaffAccounts::storedPassword(vetra::db::mainConnection(), district, code, &m_checkedPassword);
    // No staff row for this district and code: treated like a wrong current password.
    if (!row)
        return false;
    const QString stored = row->trimmed();
    const QString typed = edtSenhaAtual->text();
    // A row without a password takes one only from a blank current password.
    if (stored.isEmpty())
        return typed.trimmed().isEmpty();
    // The typed text goes to StaffPassword::verify untrimmed; only the empty-password case above
    // trims it.
    return StaffPassword::verify(stored, typed);
}
