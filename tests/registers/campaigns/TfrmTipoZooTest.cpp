// The control actions: the one member of the mode-button family whose key is typed on insert;
// what it does apart from the family (ModeButtonFamilyTest).

#include "support/FocusedForRetype.h"
#include "support/RegisterScreenFixture.h"

#include "registers/campaigns/TfrmTipoZoo.h"

using vetra::test::typeText;

namespace {

// Fixture for the control-action screen: SetUp seeds rows 3 and 5 and opens the screen, so every
// test starts on an open form with these two rows.
class TipoZoo : public vetra::test::RegisterScreenTest
{
protected:
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        // Row 3 serves the already-registered case on insert, and row 5 the found cases in consult
        // and exclude.
        exec(QStringLiteral("insert into zk740021 (nridezoo, dsidezoo) values (:p0, :p1)"), {3, QStringLiteral("NEBULIZAÇÃO")});
        exec(QStringLiteral("insert into zk740021 (nridezoo, dsidezoo) values (:p0, :p1)"), {5, QStringLiteral("BORRIFAÇÃO")});
        // Keeps the typed pointer so tests can read vModo without a cast.
        form = open<TfrmTipoZoo>();
    }

    QStringList table() { return rows(QStringLiteral("select nridezoo, dsidezoo from zk740021 order by nridezoo")); }
    // Declaring key() hides the base class's key overloads; the using declaration below restores
    // them for key presses.
    QLineEdit *key() { return edit(QStringLiteral("edtNridezoo")); }
    QLineEdit *description() { return edit(QStringLiteral("dleDsidezoo")); }

    // Opens a mode and leaves the key edit with Tab after typing key into it.
    void leaveKey(const QString &modeButton, const QString &typed)
    {
        // Tab, not Return, is the key that leaves the edit, so this runs the key edit's exit
        // check.
        click(modeButton);
        typeInto(QStringLiteral("edtNridezoo"), typed);
        key(Qt::Key_Tab);
    }
    using RegisterScreenTest::key;

    TfrmTipoZoo *form = nullptr;
};

TEST_P(TipoZoo, InsertTakesTheTypedNumberAndStaysInTheMode)
{
    click(QStringLiteral("bitIncluir"));
    typeInto(QStringLiteral("edtNridezoo"), QStringLiteral("7"));
    key(Qt::Key_Return); // NavegaCampos: on to the description, through the key exit
    EXPECT_EQ(focusName(), QStringLiteral("dleDsidezoo"));
    typeText(description(), QStringLiteral("Borrifação Costal"));
    click(QStringLiteral("bitAtualizar"));

    // Unlike the deposit screen, the key typed by the user is stored as given, here 7.
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO", "7|Borrifação Costal"}));
    EXPECT_TRUE(key()->text().isEmpty());
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridezoo"));
    // The screen stays in insert mode with OK enabled, so the next number can be typed straight
    // away.
    EXPECT_EQ(form->vModo(), QStringLiteral("i"));
    EXPECT_TRUE(button(QStringLiteral("bitAtualizar"))->isEnabled());
    EXPECT_TRUE(messages.entries().isEmpty()); // no message confirms the insert
}

// One key-exit scenario: the mode, the key typed, the messages expected, where the focus lands,
// and what the description holds afterwards.
struct KeyExitCase
{
    const char *modeButton;
    const char *typed;
    QStringList messages;
    const char *focus;
    // The description is set to "antes" before each exit; "antes" here means the exit left it
    // alone, and empty means the screen cleared it.
    const char *descriptionAfter;
};

TEST_P(TipoZoo, KeyExitReportsMissingOrExistingRows)
{
    // Insert with 3 finds a duplicate, and insert with 8 is free, so the focus goes on and the
    // description is cleared. Change or consult with 99 finds nothing, which also clears the
    // description. An empty key on insert is refused, while on change it passes to the description
    // untouched.
    const KeyExitCase cases[] = {
        {"bitIncluir", "3", {"Tipo de Zoonoses já Cadastrada."}, "edtNridezoo", "antes"},
        {"bitIncluir", "", {"Código do Tipo de Zoonoses Inválido"}, "edtNridezoo", "antes"},
        {"bitIncluir", "8", {}, "dleDsidezoo", ""},
        {"bitAlterar", "99", {"Tipo de Zoonoses não Cadastrado"}, "edtNridezoo", ""},
        {"bitConsultar", "99", {"Tipo de Zoonoses não Cadastrado"}, "edtNridezoo", ""},
        {"bitAlterar", "", {}, "dleDsidezoo", "antes"},
    };
    // Each case starts from its own mode button and ends with bitFinalizar, so no case inherits
    // the mode or the fields of the one before it.
    for (const KeyExitCase &c : cases) {
        SCOPED_TRACE(std::string(c.modeButton) + " '" + c.typed + "'");
        messages.clear();
        click(QString::fromUtf8(c.modeButton));
        // Set after the mode button, so any clearing done by switching mode cannot hide what the
        // key exit does.
        description()->setText(QStringLiteral("antes"));
        typeInto(QStringLiteral("edtNridezoo"), QString::fromUtf8(c.typed));
        key(Qt::Key_Tab);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
        // The focused-for-retype state is checked only for the refused cases; the others move the
        // focus on.
        if (!c.messages.isEmpty()) {
            EXPECT_TRUE(vetra::test::readyForRetype(key()));
        }
        EXPECT_EQ(description()->text(), QString::fromUtf8(c.descriptionAfter));
        EXPECT_TRUE(key()->isEnabled());
        click(QStringLiteral("bitFinalizar"));
    }
    // None of the key exits writes anything: the table keeps only the two seeded rows.
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO"}));
}

TEST_P(TipoZoo, ConsultModeShowsTheRowAndOkDoesNothing)
{
    leaveKey(QStringLiteral("bitConsultar"), QStringLiteral("5"));
    EXPECT_EQ(description()->text(), QStringLiteral("BORRIFAÇÃO"));
    EXPECT_FALSE(key()->isEnabled());
    EXPECT_FALSE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));

    // Unlike the deposit screen, OK in consult mode here keeps both fields as shown and writes
    // nothing.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(key()->text(), QStringLiteral("5"));
    EXPECT_EQ(description()->text(), QStringLiteral("BORRIFAÇÃO"));
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO"}));
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(TipoZoo, OkWithoutADescriptionIsRefused)
{
    click(QStringLiteral("bitIncluir"));
    typeInto(QStringLiteral("edtNridezoo"), QStringLiteral("8"));
    // The number 8 is free, but OK with an empty description refuses, sends the user back to the
    // key, and keeps the typed 8.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Tipo de Zoonose Inválida"}));
    EXPECT_TRUE(vetra::test::readyForRetype(key()));
    EXPECT_EQ(key()->text(), QStringLiteral("8"));
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO"}));
}

TEST_P(TipoZoo, AKeyThatIsNotANumberEndsInTheConversionError)
{
    leaveKey(QStringLiteral("bitAlterar"), QStringLiteral("abc"));
    // ASSERT stops the test here, so first() is never called on an empty list.
    ASSERT_EQ(messages.entries().size(), 1);
    // A non-numeric key is reported as an error-kind message with the conversion text, and the key
    // edit stays enabled.
    EXPECT_EQ(messages.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("'abc' não é um valor inteiro válido"));
    EXPECT_TRUE(key()->isEnabled());
}

TEST_P(TipoZoo, TheDescriptionLookupFillsTheKeyForOk)
{
    click(QStringLiteral("bitExcluir"));
    // The lowercase "borri" still finds "BORRIFAÇÃO"; since it is the only match, no list opens
    // and both edits are filled.
    typeInto(QStringLiteral("dleDsidezoo"), QStringLiteral("borri"));
    key(Qt::Key_Return); // one row: both edits filled, no list
    EXPECT_EQ(description()->text(), QStringLiteral("BORRIFAÇÃO"));
    EXPECT_EQ(key()->text(), QStringLiteral("5"));
    // In exclude mode OK deletes row 5 outright, without a message.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO"}));
    EXPECT_TRUE(messages.entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TipoZoo, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
