// The mode-button family, through its worked example TfrmTipoZoo and a member with a combo box.

#include "RegisterScreenFixture.h"

#include "platform/ui/TDBLookUpEdit.h"
#include "registers/campaigns/TfrmTipoZoo.h"
#include "framework/ModeButtonScreen.h"

#include <QComboBox>
#include <QVBoxLayout>

using vetra::test::typeText;

namespace {

// Each TipoZoo test starts from a table seeded with keys 3 and 5 and an idle TfrmTipoZoo. The
// suite is parameterised on the database engine and instantiated only for Sqlite at the end.
class TipoZoo : public vetra::test::RegisterScreenTest
{
protected:
    // The rows are inserted before open, so the screen opens on a table that already holds keys 3
    // and 5. The existing-key and missing-key cases below depend on these two values.
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        // The values in the list bind to :p0 and :p1 in order.
        exec(QStringLiteral("insert into zk740021 (nridezoo, dsidezoo) values (:p0, :p1)"), {3, QStringLiteral("NEBULIZAÇÃO")});
        exec(QStringLiteral("insert into zk740021 (nridezoo, dsidezoo) values (:p0, :p1)"), {5, QStringLiteral("BORRIFAÇÃO")});
        form = open<TfrmTipoZoo>();
    }

    // Each row comes back as key and description joined by '|', ordered by key, e.g.
    // "3|NEBULIZAÇÃO", so whole-table comparisons do not depend on insertion order.
    QStringList table() { return rows(QStringLiteral("select nridezoo, dsidezoo from zk740021 order by nridezoo")); }
    // This key() hides the base class's key(Qt::Key) that sends a key press; the using declaration
    // below brings that overload back so both forms resolve.
    QLineEdit *key() { return edit(QStringLiteral("edtNridezoo")); }
    QLineEdit *description() { return edit(QStringLiteral("dleDsidezoo")); }

    // Opens a mode and leaves the key edit with Tab after typing key into it.
    void leaveKey(const QString &modeButton, const QString &typed)
    {
        // The mode button comes first because both edits are disabled while the screen is idle
        // (see OpensIdle).
        click(modeButton);
        typeInto(QStringLiteral("edtNridezoo"), typed);
        // Tab moves focus out of the key edit, which runs the screen's key exit; its outcomes are
        // traced in KeyExitReportsMissingOrExistingRows.
        key(Qt::Key_Tab);
    }
    using RegisterScreenTest::key;

    // Set by open<TfrmTipoZoo>() in SetUp; tests read vModo() through it.
    TfrmTipoZoo *form = nullptr;
};

// One expected entry per button: object name, caption with its '&' mnemonic marker, and whether it
// is enabled while idle.
struct ButtonState
{
    const char *name;
    const char *caption;
    bool enabled;
};

// Idle: the four mode buttons, Ajuda and Sair are enabled; OK (bitAtualizar), Cancelar and
// Finalizar are disabled; both edits are disabled and empty.
TEST_P(TipoZoo, OpensIdle)
{
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740014   -   Ações de Controle"));
    const ButtonState buttons[] = {
        {"bitIncluir", "&Incluir", true},     {"bitAlterar", "&Alterar", true},
        {"bitExcluir", "&Excluir", true},     {"bitConsultar", "&Consultar", true},
        {"bitAjuda", "&Ajuda", true},         {"bitSair", "&Sair", true},
        {"bitAtualizar", "OK", false},        {"bitCancelar", "Cancelar", false},
        {"bitFinalizar", "Finalizar", false},
    };
    for (const ButtonState &b : buttons) {
        SCOPED_TRACE(b.name);
        // this-> is required because the local variable named button is already in scope inside
        // its own initializer, so a bare button(...) would refer to the variable.
        QPushButton *button = this->button(QString::fromUtf8(b.name));
        // ASSERT_NE returns from the test on a null button, so the dereferences below never run on
        // null.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->isEnabled(), b.enabled);
        // A button with autoDefault set can claim Return in a dialog; all nine must have it off.
        EXPECT_FALSE(button->autoDefault());
    }
    for (QLineEdit *field : {key(), description()}) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_TRUE(field->text().isEmpty());
    }
    // Before any mode button is clicked, vModo() is empty.
    EXPECT_TRUE(form->vModo().isEmpty());
}

// okCaption is the text OK takes in that mode: Incluir renames it "Incluir", while Consultar
// leaves it "OK".
struct ModeCase
{
    const char *button;
    const char *mode;
    const char *okCaption;
};

// All four cases run on one form, so each case relies on Finalizar having returned the screen to
// idle before the next mode button is clicked.
TEST_P(TipoZoo, ModeButtonsOpenTheirModeAndFinalizarClosesIt)
{
    const ModeCase cases[] = {
        {"bitIncluir", "i", "Incluir"},
        {"bitAlterar", "a", "Alterar"},
        {"bitExcluir", "e", "Excluir"},
        {"bitConsultar", "c", "OK"},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.button);
        click(QString::fromUtf8(c.button));
        EXPECT_EQ(form->vModo(), QString::fromUtf8(c.mode));
        EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->text(), QString::fromUtf8(c.okCaption));
        EXPECT_TRUE(key()->isEnabled());
        EXPECT_TRUE(description()->isEnabled());
        // Inside a mode the enabled sets are the reverse of idle: the mode buttons and Sair go
        // off, and OK, Cancelar and Finalizar come on.
        for (const char *name : {"bitIncluir", "bitAlterar", "bitExcluir", "bitConsultar", "bitSair"})
            EXPECT_FALSE(button(QString::fromUtf8(name))->isEnabled()) << name;
        for (const char *name : {"bitAtualizar", "bitCancelar", "bitFinalizar"})
            EXPECT_TRUE(button(QString::fromUtf8(name))->isEnabled()) << name;

        // Finalizar disables the edits, re-enables the mode buttons, disables OK and moves focus
        // to bitIncluir.
        click(QStringLiteral("bitFinalizar"));
        EXPECT_FALSE(key()->isEnabled());
        EXPECT_FALSE(description()->isEnabled());
        EXPECT_TRUE(button(QStringLiteral("bitIncluir"))->isEnabled());
        EXPECT_FALSE(button(QStringLiteral("bitAtualizar"))->isEnabled());
        EXPECT_EQ(focusName(), QStringLiteral("bitIncluir"));
        // The mode is never reset; OK is simply out of reach.
        EXPECT_EQ(form->vModo(), QString::fromUtf8(c.mode));
    }
    // messages records what the screen reports through the message service; opening and closing
    // modes reports nothing.
    EXPECT_TRUE(messages.entries().isEmpty());
}

// Key 7 is not in the table, so the key exit in insert mode lets focus move on to the description.
TEST_P(TipoZoo, InsertTakesTheTypedNumberAndStaysInTheMode)
{
    click(QStringLiteral("bitIncluir"));
    typeInto(QStringLiteral("edtNridezoo"), QStringLiteral("7"));
    key(Qt::Key_Return); // NavegaCampos: on to the description, through the key exit
    EXPECT_EQ(focusName(), QStringLiteral("dleDsidezoo"));
    typeText(description(), QStringLiteral("Borrifação Costal"));
    click(QStringLiteral("bitAtualizar"));

    // The new row sorts after the seeded keys 3 and 5.
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO", "7|Borrifação Costal"}));
    // After OK in insert mode both edits are cleared and focus returns to the key. The mode stays
    // "i" with OK enabled, ready for the next insert.
    EXPECT_TRUE(key()->text().isEmpty());
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridezoo"));
    EXPECT_EQ(form->vModo(), QStringLiteral("i"));
    EXPECT_TRUE(button(QStringLiteral("bitAtualizar"))->isEnabled());
    EXPECT_TRUE(messages.entries().isEmpty()); // no message confirms the insert
}

// The description is preset to "antes" in each case, so descriptionAfter shows whether the key
// exit cleared it or left it alone.
struct KeyExitCase
{
    const char *modeButton;
    const char *typed;
    QStringList messages;
    const char *focus;
    const char *descriptionAfter;
};

// Traced cases: existing key 3 in Incluir reports it as already registered and keeps focus and
// "antes". An empty key in Incluir reports an invalid code. New key 8 passes, moves to the
// description and clears it. Missing key 99 in Alterar or Consultar reports not registered and
// clears the description. An empty key in Alterar passes silently and keeps "antes".
TEST_P(TipoZoo, KeyExitReportsMissingOrExistingRows)
{
    const KeyExitCase cases[] = {
        {"bitIncluir", "3", {"Tipo de Zoonoses já Cadastrada."}, "edtNridezoo", "antes"},
        {"bitIncluir", "", {"Código do Tipo de Zoonoses Inválido"}, "edtNridezoo", "antes"},
        {"bitIncluir", "8", {}, "dleDsidezoo", ""},
        {"bitAlterar", "99", {"Tipo de Zoonoses não Cadastrado"}, "edtNridezoo", ""},
        {"bitConsultar", "99", {"Tipo de Zoonoses não Cadastrado"}, "edtNridezoo", ""},
        {"bitAlterar", "", {}, "dleDsidezoo", "antes"},
    };
    for (const KeyExitCase &c : cases) {
        SCOPED_TRACE(std::string(c.modeButton) + " '" + c.typed + "'");
        // All cases share one form, so entries from the previous case are cleared first.
        messages.clear();
        click(QString::fromUtf8(c.modeButton));
        description()->setText(QStringLiteral("antes"));
        typeInto(QStringLiteral("edtNridezoo"), QString::fromUtf8(c.typed));
        key(Qt::Key_Tab);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
        EXPECT_EQ(description()->text(), QString::fromUtf8(c.descriptionAfter));
        EXPECT_TRUE(key()->isEnabled());
        // Mode buttons are disabled while a mode is open, so Finalizar must run before the next
        // case can click one.
        click(QStringLiteral("bitFinalizar"));
    }
    // No key exit writes to the table; only the seeded rows remain.
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO"}));
}

// In Alterar a known key loads its description, locks the key edit and moves focus to the
// description.
TEST_P(TipoZoo, ChangeModeLocksAKnownKeyAndUpdatesItsRow)
{
    leaveKey(QStringLiteral("bitAlterar"), QStringLiteral("3"));
    EXPECT_EQ(description()->text(), QStringLiteral("NEBULIZAÇÃO"));
    EXPECT_FALSE(key()->isEnabled());
    EXPECT_TRUE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("dleDsidezoo"));

    // selectAll makes the typed text replace "NEBULIZAÇÃO" instead of adding to it.
    description()->selectAll();
    typeText(description(), QStringLiteral("Nebulização UBV"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_EQ(table(), QStringList({"3|Nebulização UBV", "5|BORRIFAÇÃO"}));
    EXPECT_TRUE(key()->isEnabled());
    EXPECT_TRUE(key()->text().isEmpty()); // the key kept when the mode opened was empty
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridezoo"));
    EXPECT_TRUE(messages.entries().isEmpty());
}

// With unknown key 99 still in the key edit, leaving it towards Cancelar or Finalizar reports
// nothing, and the key text ends up empty either way.
TEST_P(TipoZoo, KeyExitIsSkippedTowardsCancelarAndFinalizar)
{
    for (const char *target : {"bitCancelar", "bitFinalizar"}) {
        SCOPED_TRACE(target);
        click(QStringLiteral("bitAlterar"));
        typeInto(QStringLiteral("edtNridezoo"), QStringLiteral("99"));
        click(QString::fromUtf8(target));
        EXPECT_TRUE(messages.entries().isEmpty());
        EXPECT_TRUE(key()->text().isEmpty());
        // qstrcmp compares the characters; comparing the two pointers would not reliably tell the
        // literals apart.
        const bool cancelar = qstrcmp(target, "bitCancelar") == 0;
        // Cancelar keeps the mode open; Finalizar closes it.
        EXPECT_EQ(key()->isEnabled(), cancelar);
        EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->isEnabled(), cancelar);
        // After Cancelar the mode is still open, so Finalizar closes it before the next iteration
        // clicks bitAlterar.
        if (cancelar)
            click(QStringLiteral("bitFinalizar"));
    }
    // Any other target runs the check.
    click(QStringLiteral("bitAlterar"));
    typeInto(QStringLiteral("edtNridezoo"), QStringLiteral("99"));
    // Clicking OK takes focus from the key edit, so the check runs. value(0) yields an empty
    // QString when there are no entries, so a missing message fails the expectation instead of
    // indexing out of range.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Tipo de Zoonoses não Cadastrado"));
}

// In Excluir a known key locks both edits and moves focus to OK. OK then deletes the row with no
// confirmation.
TEST_P(TipoZoo, DeleteModeRemovesTheRowOnOkWithoutAsking)
{
    leaveKey(QStringLiteral("bitExcluir"), QStringLiteral("3"));
    EXPECT_EQ(description()->text(), QStringLiteral("NEBULIZAÇÃO"));
    EXPECT_FALSE(key()->isEnabled());
    EXPECT_FALSE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));

    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table(), QStringList({"5|BORRIFAÇÃO"}));
    EXPECT_TRUE(messages.entries().isEmpty()); // no question, no notice
    EXPECT_TRUE(key()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridezoo"));
}

// In Consultar, OK leaves the edits filled and the table untouched.
TEST_P(TipoZoo, ConsultModeShowsTheRowAndOkDoesNothing)
{
    leaveKey(QStringLiteral("bitConsultar"), QStringLiteral("5"));
    EXPECT_EQ(description()->text(), QStringLiteral("BORRIFAÇÃO"));
    EXPECT_FALSE(key()->isEnabled());
    EXPECT_FALSE(description()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));

    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(key()->text(), QStringLiteral("5"));
    EXPECT_EQ(description()->text(), QStringLiteral("BORRIFAÇÃO"));
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO"}));
    EXPECT_TRUE(messages.entries().isEmpty());
}

// Key 8 is new, so the key exit passes. The single message comes from refusing the empty
// description, after which focus returns to the key with "8" kept and no row written.
TEST_P(TipoZoo, OkWithoutADescriptionIsRefused)
{
    click(QStringLiteral("bitIncluir"));
    typeInto(QStringLiteral("edtNridezoo"), QStringLiteral("8"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Tipo de Zoonose Inválida"}));
    EXPECT_EQ(focusName(), QStringLiteral("edtNridezoo"));
    EXPECT_EQ(key()->text(), QStringLiteral("8"));
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO", "5|BORRIFAÇÃO"}));
}

// A non-numeric key produces exactly one entry, of kind Error, carrying the conversion text, and
// the key edit stays enabled.
TEST_P(TipoZoo, AKeyThatIsNotANumberEndsInTheConversionError)
{
    leaveKey(QStringLiteral("bitAlterar"), QStringLiteral("abc"));
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("'abc' não é um valor inteiro válido"));
    EXPECT_TRUE(key()->isEnabled());
}

// Both edits are enabled right after a mode opens, so the description lookup can be used first.
// "borri" matches only BORRIFAÇÃO despite the case difference, which fills key 5, and OK then
// deletes that row.
TEST_P(TipoZoo, TheDescriptionLookupFillsTheKeyForOk)
{
    click(QStringLiteral("bitExcluir"));
    typeInto(QStringLiteral("dleDsidezoo"), QStringLiteral("borri"));
    key(Qt::Key_Return); // one row: both edits filled, no list
    EXPECT_EQ(description()->text(), QStringLiteral("BORRIFAÇÃO"));
    EXPECT_EQ(key()->text(), QStringLiteral("5"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table(), QStringList({"3|NEBULIZAÇÃO"}));
    EXPECT_TRUE(messages.entries().isEmpty());
}

// engineName turns the engine parameter into the instance name.
INSTANTIATE_TEST_SUITE_P(Sqlite, TipoZoo, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// A member with a combo box between two edits; its statements are never reached.
class ComboMember : public vetra::framework::ModeButtonScreen
{
public:
    // The number 999 is the same value used as the Tag of the formulario row inserted in
    // RightsOfTheGroupDisableTheModeButtonsTheyCover.
    ComboMember()
        : ModeButtonScreen(999, QStringLiteral("999   -   Teste"))
    {
        // All widgets are parented to group, and group to this screen, so Qt deletes them together
        // with the screen.
        auto *group = new QWidget(this);
        auto *layout = new QVBoxLayout(group);
        auto *chave = new QLineEdit(group);
        chave->setObjectName(QStringLiteral("edtChave"));
        auto *tipo = new QComboBox(group);
        tipo->setObjectName(QStringLiteral("cmbTipo"));
        tipo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        auto *obs = new QLineEdit(group);
        obs->setObjectName(QStringLiteral("edtObs"));
        layout->addWidget(chave);
        layout->addWidget(tipo);
        layout->addWidget(obs);
        // The key edit comes first, then the other fields in the order the navigation test steps
        // through them: cmbTipo, then edtObs.
        setFields(chave, {tipo, obs}, group);
    }

protected:
    // ValidaCampos always passes and the record operations are empty; the tests here only open and
    // close modes and move focus.
    bool ValidaCampos() override { return true; }
    void IncluiRegistro() override {}
    void AlteraRegistro() override {}
    void ExcluiRegistro() override {}
    void selectByKey(vetra::db::Query &) override {}
    void showRecord(vetra::db::Query &) override {}
};

using Navigation = vetra::test::RegisterScreenTest;

TEST_P(Navigation, EnterAndDownMoveOnUpMovesBackExceptInAComboBox)
{
    // ComboMember needs no seeded rows, so the plain fixture is used and the screen is opened
    // here.
    open<ComboMember>();
    click(QStringLiteral("bitAlterar"));
    auto *combo = vetra::test::child<QComboBox>(screen(), QStringLiteral("cmbTipo"));
    // Index 0 gives the Down and Up steps a known starting item.
    combo->setCurrentIndex(0);
    // Focus is placed on the key edit directly so the first step starts from an edit.
    edit(QStringLiteral("edtChave"))->setFocus(Qt::OtherFocusReason);

    const struct
    {
        Qt::Key key;
        const char *focus;
        int comboIndex;
    } steps[] = {
        {Qt::Key_Down, "cmbTipo", 0},   // an edit: Down moves on (the empty key is not checked)
        {Qt::Key_Down, "cmbTipo", 1},   // a combo box: Down picks the next item
        {Qt::Key_Up, "cmbTipo", 0},     // and Up the previous one; the focus stays
        {Qt::Key_Return, "edtObs", 0},  // Enter moves on from a combo box too
        {Qt::Key_Up, "cmbTipo", 0},     // an edit: Up moves back
        {Qt::Key_Up, "cmbTipo", 0},
    };
    // Each step sends the key to the focused widget, then checks where focus landed and which item
    // the combo box shows. The last Up starts in the combo box at index 0, so there is no previous
    // item: index and focus both stay.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.focus);
        key(s.key);
        EXPECT_EQ(focusName(), QString::fromUtf8(s.focus));
        EXPECT_EQ(combo->currentIndex(), s.comboIndex);
    }
    // No step triggered a report, including the move off the empty key.
    EXPECT_TRUE(messages.entries().isEmpty());
}

// Group 7 has a rights row for the form and gets exactly its flags. Group 8 has none and keeps
// every mode button enabled.
TEST_P(Navigation, RightsOfTheGroupDisableTheModeButtonsTheyCover)
{
    exec(QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome) values (:p0, :p1)"), {7, QStringLiteral("Distrito")});
    exec(QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome) values (:p0, :p1)"), {8, QStringLiteral("Sem linha")});
    // Tag 999 equals the number ComboMember passes to ModeButtonScreen; group 7's expectations
    // depend on this row.
    exec(QStringLiteral("insert into formulario (CodFormulario, Nome, Tag) values (:p0, :p1, :p2)"), {90, QStringLiteral("frmTeste"), 999});
    // The flags bind in column order: Inserir NAO, Alterar SIM, Excluir NAO, Consultar SIM,
    // Visualizar SIM. This is why Incluir and Excluir are expected off for group 7.
    exec(QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, Inserir, Alterar, "
                        "Excluir, Consultar, Visualizar) values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7)"),
         {1, 7, 90, QStringLiteral("NAO"), QStringLiteral("SIM"), QStringLiteral("NAO"), QStringLiteral("SIM"), QStringLiteral("SIM")});

    const struct
    {
        const char *group;
        bool incluir, alterar, excluir, consultar;
    } cases[] = {
        {"7", false, true, false, true},
        {"8", true, true, true, true}, // no row for the form: the screen's own behaviour
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        // The session's group is set before each open, and a fresh screen is opened for each case.
        vetra::framework::session().vCodUsuarioGrupo = QString::fromUtf8(c.group);
        open<ComboMember>();
        // bitAlterar is enabled for both groups, so the click on the next line really opens a mode
        // on each pass.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(button(QStringLiteral("bitIncluir"))->isEnabled(), c.incluir);
            EXPECT_EQ(button(QStringLiteral("bitAlterar"))->isEnabled(), c.alterar);
            EXPECT_EQ(button(QStringLiteral("bitExcluir"))->isEnabled(), c.excluir);
            EXPECT_EQ(button(QStringLiteral("bitConsultar"))->isEnabled(), c.consultar);
            EXPECT_TRUE(button(QStringLiteral("bitSair"))->isEnabled());
            // The same after a mode was opened and closed.
            click(QStringLiteral("bitAlterar"));
            click(QStringLiteral("bitFinalizar"));
        }
    }
}

// A second instantiation for the Navigation alias, again only for Sqlite.
INSTANTIATE_TEST_SUITE_P(Sqlite, Navigation, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
