// The deposit types: what the screen does apart from the mode-button family
// (ModeButtonFamilyTest): the number of each new row announced from the first one on, the
// change mode's own checks, and a consult OK that starts over.

#include "support/FocusedForRetype.h"
#include "support/RegisterScreenFixture.h"

#include "registers/campaigns/TfrmDeposito.h"

using vetra::test::typeText;

namespace {

// Fixture for the deposit-type screen, working on table zk740020 and the screen's two edits. Its
// own tests run only on Sqlite (see the instantiation at the end), while the DepositoSaves tests
// derived from it run on every engine.
class Deposito : public vetra::test::RegisterScreenTest
{
protected:
    void addRow(int number, const QString &description)
    {
        // Writes the row straight into the table, bypassing the screen; :p0 and :p1 are bound from
        // the list in order.
        exec(QStringLiteral("insert into zk740020 (nridedep, dsidedep) values (:p0, :p1)"), {number, description});
    }
    // Each row comes back as number|description in number order, the form the expectations use,
    // such as "1|Pneu".
    QStringList table() { return rows(QStringLiteral("select nridedep, dsidedep from zk740020 order by nridedep")); }
    // Declaring key() here hides the base class's key overloads; the using declaration below
    // brings them back, so key(Qt::Key_Return) still sends a key press.
    QLineEdit *key() { return edit(QStringLiteral("edtNridedep")); }
    QLineEdit *description() { return edit(QStringLiteral("dleDsidedep")); }
    using RegisterScreenTest::key;

    // In insert mode one call saves one row, because the number is assigned by the screen and only
    // the description is typed.
    void insertDescription(const QString &text)
    {
        typeInto(QStringLiteral("dleDsidedep"), text);
        click(QStringLiteral("bitAtualizar"));
    }
};

// The saves, on both engines.
class DepositoSaves : public Deposito
{
};

TEST_P(DepositoSaves, NewRowsAreNumberedFromOneAndAnnounced)
{
    open<TfrmDeposito>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740015   -   Tipo de Depósito"));
    EXPECT_EQ(focusName(), QStringLiteral("bitIncluir"));
    click(QStringLiteral("bitIncluir"));
    EXPECT_FALSE(key()->isEnabled()); // the number is never typed
    EXPECT_TRUE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("dleDsidedep"));

    // The second call needs no new click on Incluir: after a save the screen stays in insert mode
    // with the focus back on the description.
    insertDescription(QStringLiteral("Pneu"));
    insertDescription(QStringLiteral("Caixa d'água"));

    // Each save announces the number it assigned: on an empty table the first gets 1 and the next
    // gets 2.
    EXPECT_EQ(messages.texts(), QStringList({"Nº do Depósito: 1", "Nº do Depósito: 2"}));
    EXPECT_EQ(table(), QStringList({"1|Pneu", "2|Caixa d'água"}));
    EXPECT_TRUE(key()->text().isEmpty());
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("dleDsidedep"));
    // The cast reaches vModo, a member of TfrmDeposito; "i" shows the screen is still in insert
    // mode after both saves.
    EXPECT_EQ(static_cast<TfrmDeposito *>(screen())->vModo(), QStringLiteral("i"));
}

// DepositoSaves runs once per engine given by allEngines, and each run is named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, DepositoSaves, vetra::test::allEngines(), vetra::test::engineName);

TEST_P(Deposito, ChangeModeChecksTheNumberAndUpdates)
{
    addRow(1, QStringLiteral("Pneu"));
    open<TfrmDeposito>();
    click(QStringLiteral("bitAlterar"));
    EXPECT_EQ(focusName(), QStringLiteral("edtNridedep"));

    // No number: OK refuses.
    click(QStringLiteral("bitAtualizar"));
    // With the number edit empty, OK only shows the message and returns the focus to the number;
    // nothing is written.
    EXPECT_EQ(messages.texts(), QStringList({"Número do Depósito Inválido"}));
    EXPECT_EQ(focusName(), QStringLiteral("edtNridedep"));

    // An unknown number: reported, and the description stays.
    messages.clear();
    // The description is filled before the lookup, so the test can see that a failed lookup leaves
    // it alone.
    description()->setText(QStringLiteral("Tambor"));
    typeInto(QStringLiteral("edtNridedep"), QStringLiteral("9"));
    key(Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList({"Depósito não Cadastrado"}));
    EXPECT_TRUE(vetra::test::readyForRetype(edit(QStringLiteral("edtNridedep"))));
    EXPECT_EQ(description()->text(), QStringLiteral("Tambor"));

    // A known one: locked, its description shown and changed.
    messages.clear();
    // Selecting first makes the typed "1" replace the "9"; without it the edit would read "91".
    key()->selectAll();
    typeText(key(), QStringLiteral("1"));
    key(Qt::Key_Return);
    // A found row locks the number, so the update that follows goes to that row.
    EXPECT_FALSE(key()->isEnabled());
    EXPECT_EQ(description()->text(), QStringLiteral("Pneu"));
    EXPECT_EQ(focusName(), QStringLiteral("dleDsidedep"));
    description()->selectAll();
    typeText(description(), QStringLiteral("Pneu velho"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_EQ(table(), QStringList({"1|Pneu velho"}));
    EXPECT_TRUE(messages.entries().isEmpty());
    // After the update the number is unlocked and focused again, ready for the next row, and no
    // message confirms the change.
    EXPECT_TRUE(key()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridedep"));
}

TEST_P(Deposito, OkInConsultModeClearsAndReopensTheFields)
{
    addRow(1, QStringLiteral("Pneu"));
    open<TfrmDeposito>();
    click(QStringLiteral("bitConsultar"));
    typeInto(QStringLiteral("edtNridedep"), QStringLiteral("1"));
    // Down leaves the number edit here; in consult mode a found row locks both edits and moves the
    // focus to OK.
    key(Qt::Key_Down);
    EXPECT_EQ(description()->text(), QStringLiteral("Pneu"));
    EXPECT_FALSE(key()->isEnabled());
    EXPECT_FALSE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));

    // OK in consult mode writes nothing; it only empties both edits, unlocks them and returns the
    // focus to the number.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(key()->text().isEmpty());
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_TRUE(key()->isEnabled());
    EXPECT_TRUE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridedep"));
    EXPECT_EQ(table(), QStringList({"1|Pneu"}));
    EXPECT_TRUE(messages.entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Deposito, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
