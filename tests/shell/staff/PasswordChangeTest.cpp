// The password change: its checks in order, the question, and the stored hash.

#include "shell/ShellFixture.h"
#include "support/FocusedForRetype.h"
#include "support/StaffFixture.h"

#include "registers/records/staff/StaffPassword.h"
#include "shell/staff/TfrmTrocaSenha.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using vetra::registers::StaffPassword;
using vetra::test::child;
using vetra::test::clickOk;
using vetra::test::execSql;
using vetra::test::scalar;
using vetra::test::showScreen;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// Compared for exact equality with what the message recorder saw, so the carriage return and
// spacing have to match the dialog's question character for character.
const QString kQuestion = QStringLiteral("Sua senha sera trocada definitivamente! \r Deseja continuar?");

// Writes the value straight into the password column through bound parameters, bypassing the
// dialog; an invalid QVariant binds a database null, which the blank-current-password test relies
// on.
void setPassword(vetra::db::Database &db, int cdauxsan, const QVariant &hash)
{
    execSql(db, QStringLiteral("update zk740006 set cdsensan = :s where cdauxsan = :c"),
            {{QStringLiteral("s"), hash}, {QStringLiteral("c"), cdauxsan}});
}

// Reads back the raw stored column as text, so a test can compare it before and after a change or
// pass it to StaffPassword::verify.
QString storedPassword(vetra::db::Database &db, int cdauxsan)
{
    return scalar(db, QStringLiteral("select cdsensan from zk740006 where cdauxsan = :c"), {{QStringLiteral("c"), cdauxsan}})
        .toString();
}

// The three line edits' contents, in the order fill types them.
struct Typed
{
    QString atual, nova, confirmacao;
};

// Types into the current, new and confirmation fields in that order; the object names must stay as
// the dialog names its edits, or child lookup fails.
void fill(TfrmTrocaSenha &dialog, const Typed &t)
{
    typeText(child<QLineEdit>(&dialog, QStringLiteral("edtSenhaAtual")), t.atual);
    typeText(child<QLineEdit>(&dialog, QStringLiteral("edtSenhaNova")), t.nova);
    typeText(child<QLineEdit>(&dialog, QStringLiteral("edtConfirmaSenha")), t.confirmacao);
}

// Runs on every engine; rows 77 and 78 both hold a hash of "ABC", so a change to 77 that also
// touched 78 shows up in the last check of the first test.
class PasswordChange : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        vetra::test::insertStaff(db(), {77, 0, QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")});
        // Another district's row with the same name keeps its own password.
        vetra::test::insertStaff(db(), {78, 1000, QStringLiteral("OUTRO"), QStringLiteral("OUTRO")});
        // The hash is written after the rows are inserted, and the same input goes to both rows so
        // that row 78 serves as the untouched control.
        setPassword(db(), 77, StaffPassword::hash(QStringLiteral("ABC")));
        setPassword(db(), 78, StaffPassword::hash(QStringLiteral("ABC")));
    }
};

TEST_P(PasswordChange, StoresAHashOfTheNewPasswordThatTheLoginRuleVerifiesInLowerCase)
{
    TfrmTrocaSenha dialog;
    showScreen(dialog);
    // The current one typed in lower case matches, as at the login; the new one is typed in
    // lower case and confirmed in upper case: both fields upper-case what is typed.
    fill(dialog, {QStringLiteral("abc"), QStringLiteral("novo1"), QStringLiteral("NOVO1")});
    // Typed as "novo1" but read back as "NOVO1", which is why the confirmation "NOVO1" matches it.
    EXPECT_EQ(child<QLineEdit>(&dialog, QStringLiteral("edtSenhaNova"))->text(), QStringLiteral("NOVO1"));
    // The answer is queued before the click because the question is shown, and answered, inside
    // the OK handler.
    recorder->answer(QMessageBox::Yes);
    clickOk(&dialog);

    // Exactly one message: the question, with no refusal before it.
    EXPECT_EQ(recorder->texts(), QStringList{kQuestion});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    const QString stored = storedPassword(db(), 77);
    // The stored value must not contain the new password in plain text.
    EXPECT_FALSE(stored.contains(QStringLiteral("NOVO1")));
    EXPECT_TRUE(StaffPassword::verify(stored, QStringLiteral("novo1")));
    // Surrounding spaces and upper case still verify, so verification ignores both.
    EXPECT_TRUE(StaffPassword::verify(stored, QStringLiteral(" NOVO1 ")));
    EXPECT_FALSE(StaffPassword::verify(stored, QStringLiteral("ABC")));
    // Row 78 still verifies against "ABC", so only the logged-in user's row was changed.
    EXPECT_TRUE(StaffPassword::verify(storedPassword(db(), 78), QStringLiteral("ABC")));
}

TEST_P(PasswordChange, AnsweringNoKeepsTheDialogOpenWithWhatWasTyped)
{
    TfrmTrocaSenha dialog;
    showScreen(dialog);
    fill(dialog, {QStringLiteral("ABC"), QStringLiteral("NOVO"), QStringLiteral("NOVO")});
    recorder->answer(QMessageBox::No);
    clickOk(&dialog);

    // The question was still asked; only the No answer differs from the accepted case.
    EXPECT_EQ(recorder->texts(), QStringList{kQuestion});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(child<QLineEdit>(&dialog, QStringLiteral("edtSenhaNova"))->text(), QStringLiteral("NOVO"));
    // Nothing was written: the old "ABC" still verifies.
    EXPECT_TRUE(StaffPassword::verify(storedPassword(db(), 77), QStringLiteral("ABC")));
}

INSTANTIATE_TEST_SUITE_P(Engines, PasswordChange, vetra::test::allEngines(), vetra::test::engineName);

// Runs on SQLite only; row 77 has no password until each test sets one.
class PasswordChecks : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        vetra::test::insertStaff(db(), {77, 0, QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")});
    }
};

// Each case makes exactly one check fail, so each message is tied to a single rule: the first has
// whitespace-only new text, the second a blank confirmation, the third a mismatch, and the last
// three a wrong current password with matching new ones.
TEST_F(PasswordChecks, RefusalsInOrderWithTheirFocusAndNothingWritten)
{
    struct Case
    {
        Typed typed;
        QString message;
        const char *focus; // where the refusal puts it, its text selected
    };
    const QList<Case> cases{
        {{QStringLiteral("ABC"), QStringLiteral("   "), QStringLiteral("X")}, QStringLiteral("Digite a senha nova!"),
         "edtSenhaNova"},
        {{QStringLiteral("ABC"), QStringLiteral("X"), QStringLiteral(" ")}, QStringLiteral("Digite a confirmação da senha!"),
         "edtConfirmaSenha"},
        {{QStringLiteral("ABC"), QStringLiteral("X"), QStringLiteral("Y")},
         QStringLiteral("A confirmação da senha não confere!"), "edtConfirmaSenha"},
        {{QStringLiteral("ABD"), QStringLiteral("X"), QStringLiteral("X")}, QStringLiteral("Senha invalida!"), "edtSenhaAtual"},
        // A stored password cannot be replaced from a blank current one.
        {{QString(), QStringLiteral("X"), QStringLiteral("X")}, QStringLiteral("Senha invalida!"), "edtSenhaAtual"},
        // Nor by a text that only looks like the hash's input.
        {{QStringLiteral("' or '1'='1"), QStringLiteral("X"), QStringLiteral("X")}, QStringLiteral("Senha invalida!"),
         "edtSenhaAtual"},
    };
    // One hash is set before the loop and its text is captured, so the final comparison proves
    // that none of the six refusals wrote anything.
    setPassword(db(), 77, StaffPassword::hash(QStringLiteral("ABC")));
    const QString before = storedPassword(db(), 77);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " / " + c.typed.atual.toStdString());
        // Cleared per case so the count below covers only this case's messages.
        recorder->clear();
        // A fresh dialog for each case, so text typed in an earlier case cannot carry over.
        TfrmTrocaSenha dialog;
        showScreen(dialog);
        fill(dialog, c.typed);
        clickOk(&dialog);
        // A single entry means the refusal came alone, with no question after it.
        EXPECT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{c.message});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(vetra::test::readyForRetype(child<QLineEdit>(&dialog, QString::fromLatin1(c.focus))));
    }
    EXPECT_EQ(storedPassword(db(), 77), before);
}

TEST_F(PasswordChecks, AUserWithoutPasswordSetsOneFromABlankCurrentPassword)
{
    // A null password column is the case where a blank current password is accepted.
    setPassword(db(), 77, QVariant());
    TfrmTrocaSenha dialog;
    showScreen(dialog);
    // "NOVA" and "nova" match because the new fields upper-case what is typed.
    fill(dialog, {QString(), QStringLiteral("NOVA"), QStringLiteral("nova")});
    recorder->answer(QMessageBox::Yes);
    clickOk(&dialog);
    EXPECT_EQ(recorder->texts(), QStringList{kQuestion});
    EXPECT_TRUE(StaffPassword::verify(storedPassword(db(), 77), QStringLiteral("nova")));
}

TEST_F(PasswordChecks, AUserWithoutARowIsRefused)
{
    // Logs in as user 99, who has no staff row, so there is no stored password to check against.
    vetra::test::logIn(99, QStringLiteral("NINGUEM"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    TfrmTrocaSenha dialog;
    showScreen(dialog);
    fill(dialog, {QString(), QStringLiteral("NOVA"), QStringLiteral("NOVA")});
    clickOk(&dialog);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Senha invalida!")});
    // No row gains a password, and since row 77 starts with none in this fixture, a count of 0
    // proves that nothing was written.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740006 where cdsensan is not null")).toInt(), 0);
}

TEST_F(PasswordChecks, LayoutFocusEnterAndCancel)
{
    TfrmTrocaSenha dialog;
    showScreen(dialog);
    vetra::test::saveScreenshot(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Troca de Senha"));
    auto *atual = child<QLineEdit>(&dialog, QStringLiteral("edtSenhaAtual"));
    // Asserted rather than expected, because the Return key presses below depend on where the
    // focus starts.
    ASSERT_EQ(QApplication::focusWidget(), atual);
    for (const char *name : {"edtSenhaAtual", "edtSenhaNova", "edtConfirmaSenha"})
        EXPECT_EQ(child<QLineEdit>(&dialog, QString::fromLatin1(name))->echoMode(), QLineEdit::Password) << name;
    // The current password is taken as typed; the new ones in upper case.
    typeText(atual, QStringLiteral("abc"));
    // Unlike the new fields, the current one keeps lower case.
    EXPECT_EQ(atual->text(), QStringLiteral("abc"));
    // Return moves the focus to the next field instead of submitting; the empty recorder
    // afterwards confirms that no check ran.
    QTest::keyClick(atual, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(&dialog, QStringLiteral("edtSenhaNova")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(&dialog, QStringLiteral("edtConfirmaSenha")));
    EXPECT_TRUE(recorder->entries().isEmpty());

    // Cancel closes the dialog as Rejected without showing any message.
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("bitCancelar")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(recorder->entries().isEmpty());
}

} // namespace
