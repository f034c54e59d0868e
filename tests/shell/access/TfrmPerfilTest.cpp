// The profile screen: profile saves and deletes, the rights per form by module, and the menu
// test over a stand-in for the main window.

#include "support/RowChangedRefusal.h"
#include "support/FocusedForRetype.h"
#include "support/StaffFixture.h"
#include "support/Workstations.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbEdit.h"
#include "shell/access/MenuRights.h"
#include "shell/access/TfrmPerfil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <atomic>

using vetra::db::Query;
using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::insertGroup;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// Inserts a form row of type 'Cadastro'. The modulo argument is a string of module digits, so "34"
// offers the form under both module 3 and module 4, which is how RightsPerFormFollowTheModule uses
// it.
void addForm(vetra::db::Database &db, int code, int tag, const QString &nome, const QString &modulo)
{
    execSql(db, QStringLiteral("insert into formulario (CodFormulario, Nome, Tag, Modulo, TipoFrm) values (:c, :n, :t, :m, 'Cadastro')"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), nome}, {QStringLiteral("t"), tag}, {QStringLiteral("m"), modulo}});
}

// Inserts a rights row with Inserir, Excluir and Consultar set to SIM and Alterar set to NAO;
// Visualizar comes from see. The caller picks the row's own code in key, so it must not repeat an
// existing CodUsuarioGrupoFrm. The fixed NAO for Alterar is what the check-box test later reads
// back as unchecked.
void addRight(vetra::db::Database &db, int key, int group, int form, const QString &see = QStringLiteral("SIM"))
{
    execSql(db,
            QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, Inserir, Alterar, "
                           "Excluir, Consultar, Visualizar) values (:k, :g, :f, 'SIM', 'NAO', 'SIM', 'SIM', :v)"),
            {{QStringLiteral("k"), key}, {QStringLiteral("g"), group}, {QStringLiteral("f"), form}, {QStringLiteral("v"), see}});
}

// Collects the form codes that the group has rights rows for, in ascending order, so tests can
// compare against ordered lists such as {5001, 5002}. The list is empty when the group has no
// rows.
QList<int> rightsOf(vetra::db::Database &db, int group)
{
    QList<int> forms;
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select CodFormulario from UsuarioGrupoFrm where CodUsuarioGrupo = :g "
                                                           "order by CodFormulario"),
                                        {{QStringLiteral("g"), group}}))
        forms << r[0].toInt();
    return forms;
}

// The main window as the menu test sees it.
class FakeProfileMenu : public vetra::shell::MenuRightsTarget
{
public:
    // Builds three actions tagged 30, 31 and 1000, each labelled with its tag number and parented
    // to owner. at(0), at(1) and at(2) follow this order.
    FakeProfileMenu()
    {
        for (int tag : {30, 31, 1000})
            m_items.append({new QAction(QString::number(tag), &owner), tag});
    }
    // Hands out the tag and action pairs in construction order, so the screen can match each
    // action's tag against the forms' Tag column.
    QList<Item> rightsItems() const override { return m_items; }
    // Counts each call in restores and re-enables every action. Tests read restores to tell how
    // many times the screen gave the menu back.
    void restoreUserRights() override
    {
        ++restores;
        for (const Item &i : m_items)
            i.action->setEnabled(true);
    }
    // Indexes by construction order: 0 is tag 30, 1 is tag 31, 2 is tag 1000.
    QAction *at(int i) const { return m_items.at(i).action; }

    // Owns the actions as their QObject parent. The actions are therefore deleted when the menu
    // object goes, while m_items keeps only plain pointers.
    QObject owner;
    // Starts at zero, so the count covers only the calls the screen makes during one test.
    int restores = 0;

private:
    QList<Item> m_items;
};

// Screen helpers mixed into each fixture beside its database base. They hold no state of their
// own.
class PerfilTest
{
protected:
    // Waits until the window is active so that later clicks and typed keys reach it. An ASSERT
    // inside this void helper ends only the helper, not the calling test.
    void show(TfrmPerfil &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Moves the profile query onto the row with this code. The screen's module list, form combo
    // and rights grid follow that current row, as the end of RightsPerFormFollowTheModule checks.
    static void selectProfile(TfrmPerfil &screen, int code)
    {
        ASSERT_TRUE(screen.qryUsuarioGrupo().locate(QStringLiteral("CodUsuarioGrupo"), code));
    }
    // Module digits start at 1 and list rows start at 0, so module 3 is row 2. This relies on
    // lstModulos listing the modules in digit order.
    static void chooseModule(TfrmPerfil &screen, int digit)
    {
        child<QListWidget>(&screen, QStringLiteral("lstModulos"))->setCurrentRow(digit - 1);
    }
    // Finds the item by the form code stored as its data, not by text or position. A missing code
    // fails with the code printed.
    static void chooseForm(TfrmPerfil &screen, int code)
    {
        auto *combo = child<QComboBox>(&screen, QStringLiteral("cbxFormulario"));
        const int index = combo->findData(code);
        ASSERT_GE(index, 0) << code;
        combo->setCurrentIndex(index);
    }
    // Checks that the button is enabled before clicking, because Qt ignores mouse clicks on a
    // disabled widget. Without the check, the test would fail later with a less clear message.
    static void click(TfrmPerfil &screen, const char *button)
    {
        auto *b = child<QPushButton>(&screen, QString::fromLatin1(button));
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

// Runs on every engine through the INSTANTIATE_TEST_SUITE_P at the end of the tests. The base
// supplies db(), testDb(), recorder and isPostgres().
class PerfilScreen : public vetra::test::StaffDbTest, public PerfilTest
{
protected:
    // Alterar on profile 3, then added typed after what its name holds, as the user adds it; the name.
    static vetra::ui::DbEdit *alterTheName(TfrmPerfil &screen, const QString &added)
    {
        // Profile 3 must already exist, or the locate assertion inside selectProfile fails.
        selectProfile(screen, 3);
        clickAction(&screen, QStringLiteral("actAlterar"));
        auto *nome = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome"));
        // Clicks into the name, presses End, then types, so the added text follows the stored name
        // and the caret ends after it. The query is left in Edit.
        vetra::test::click(nome);
        vetra::test::press(Qt::Key_End);
        vetra::test::type(added);
        return nome;
    }
    // Profile 3 and forms 5001 to 5000 + count of module 3.
    void addProfileAndForms(int count)
    {
        // With count 10, this adds forms 5001 to 5010 with tags 701 to 710, all under module "3".
        insertGroup(db(), 3, QStringLiteral("OPERADOR"));
        for (int i = 1; i <= count; ++i)
            addForm(db(), 5000 + i, 700 + i, QStringLiteral("FORM %1").arg(i), QStringLiteral("3"));
    }
    // Returns the highest rights-row code, or 0 on an empty table thanks to COALESCE.
    qint64 highestRight() { return scalar(db(), kHighestRight).toLongLong(); }

    // The Workstations helpers are given this same query, so both sides read the highest code the
    // same way.
    static inline const QString kHighestRight = QStringLiteral("select COALESCE(max(CodUsuarioGrupoFrm), 0) from UsuarioGrupoFrm");
    // Another workstation's rights row: a new profile of its own for each, so no two rows name the
    // same profile and form.
    static void otherWorkstationsRight(vetra::db::Database &d, qint64 key)
    {
        // Adding 100000 keeps the other workstations' profile codes clear of the ones the tests
        // use. For example, key 42 gives profile 100042, "OUTRA 42", plus rights row 42 on form
        // 5001.
        insertGroup(d, int(100000 + key), QStringLiteral("OUTRA %1").arg(key));
        addRight(d, int(key), int(100000 + key), 5001);
    }
};

// Fixture for tests that run on SQLite only.
class PerfilSqlite : public vetra::test::StaffSqliteTest, public PerfilTest
{};

TEST_P(PerfilScreen, NewProfileTakesNextCodeAndAudit)
{
    // With 7 as the highest profile code, the save is expected to give the new profile code 8, as
    // the select below reads.
    insertGroup(db(), 7, QStringLiteral("ADMINISTRADOR"));
    TfrmPerfil screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // The name is typed in lower case with an accent, and "TÉCNICO" is expected back, so the save
    // upper-cases accented letters too.
    typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("técnico"));
    clickAction(&screen, QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Registro inserido con sucesso!")});
    const auto rows = rowsOf(db(), QStringLiteral("select Nome, InseridoPor, InseridoEm, ind_inativo from UsuarioGrupo "
                                                  "where CodUsuarioGrupo = 8"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("TÉCNICO"));
    // The audit columns take the logged-in user's code, 77 in this session.
    EXPECT_EQ(rows[0][1].toInt(), 77);
    EXPECT_TRUE(rows[0][2].toDateTime().isValid());
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("NAO"));
    // After a good save the query is back in Browse and no transaction is left open.
    EXPECT_EQ(screen.qryUsuarioGrupo().state(), Query::State::Browse);
    EXPECT_FALSE(db().inTransaction());
}

// The name check runs on insert only: a new profile may not repeat a name, a renamed one may.
TEST_P(PerfilScreen, NameMustBeNewOnlyOnInsert)
{
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    {
        TfrmPerfil screen;
        show(screen);
        // "supervisor" is refused because a profile with that name already exists. The final count
        // of 2 is OPERADOR plus that row, so the refused insert left nothing behind.
        clickAction(&screen, QStringLiteral("actNovo"));
        typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("supervisor"));
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(Kind::Info),
                  QStringList{QStringLiteral("Já existe um registro com o mesmo nome!\rOperação cancelada!")});
        // Focus goes back to the name for retyping, and the query stays in Insert so the user can
        // correct the name and save again.
        EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QStringLiteral("dbeNome"))));
        EXPECT_EQ(screen.qryUsuarioGrupo().state(), Query::State::Insert);
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from UsuarioGrupo")).toInt(), 2);
    }
    // Cleared so that the second screen's checks see only their own messages.
    recorder->clear();
    {
        TfrmPerfil screen;
        show(screen);
        selectProfile(screen, 3);
        clickAction(&screen, QStringLiteral("actAlterar"));
        auto *nome = child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome"));
        // Selecting everything makes the typed text replace the whole name. Renaming to an
        // existing name is accepted because the check runs on insert only.
        nome->selectAll();
        typeText(nome, QStringLiteral("SUPERVISOR"));
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Registro alterado con sucesso!")});
        const auto rows = rowsOf(db(), QStringLiteral("select Nome, ModificadoPor, ModificadoEm from UsuarioGrupo "
                                                      "where CodUsuarioGrupo = 3"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("SUPERVISOR"));
        EXPECT_EQ(rows[0][1].toInt(), 77);
        EXPECT_TRUE(rows[0][2].toDateTime().isValid());
    }
}

TEST_F(PerfilSqlite, EmptyNameIsRefused)
{
    TfrmPerfil screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    // Three spaces count as an empty name, so the name is trimmed before the check.
    typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("   "));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Falta preencher o nome do perfil!")});
    EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QStringLiteral("dbeNome"))));
    // The count of 1 is the fixture's own row, so nothing was inserted.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from UsuarioGrupo")).toInt(), 1);
}

// A save the engine refuses rolls back and leaves the typed row to save again.
TEST_F(PerfilSqlite, FailedSaveKeepsTheTypedRow)
{
    // From here on the engine rejects writes to UsuarioGrupo, so the save below fails inside its
    // transaction.
    vetra::test::refuseWrites(db(), QStringLiteral("UsuarioGrupo"));
    TfrmPerfil screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    typeText(child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")), QStringLiteral("NOVO"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Erro ao processar operação, tente novamente!\rOperação camcelada!")});
    // The query stays in Insert with the typed name, and the transaction was rolled back. Pressing
    // Gravar again would retry the same row.
    EXPECT_EQ(screen.qryUsuarioGrupo().state(), Query::State::Insert);
    EXPECT_EQ(screen.qryUsuarioGrupo().field(QStringLiteral("Nome")).asString(), QStringLiteral("NOVO"));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from UsuarioGrupo")).toInt(), 1);
}

TEST_P(PerfilScreen, DeleteRefusedWhileUsedOrWithRights)
{
    // One delete scenario. setUp prepares the database, expected lists every message text in
    // order, and deleted tells whether profile 3 must be gone afterwards.
    struct Case
    {
        const char *name;
        std::function<void(vetra::db::Database &)> setUp;
        QStringList expected;
        bool deleted;
    };
    const Case cases[] = {
        {"InactiveStaffUsesIt",
         [](vetra::db::Database &d) {
             vetra::test::Staff s{5, 1000, QStringLiteral("ANTIGO"), QStringLiteral("ANTIGO")};
             // The staff row is marked inactive ("I"), yet it still blocks the delete.
             s.controle = QStringLiteral("I");
             s.codUsuarioGrupo = 3;
             vetra::test::insertStaff(d, s);
         },
         {QStringLiteral("Este perfil já esta sendo usado por usuário cadastrado!")}, false},
        {"HasRights", [](vetra::db::Database &d) { addRight(d, 9001, 3, 1001); },
         {QStringLiteral("Exclua primeiramente os formulários associado a este perfil!")}, false},
        {"Unused", [](vetra::db::Database &) {},
         {QStringLiteral("Tem certeza que deseja excluir o perfil definitivamente?"), QStringLiteral("Operação realizada com sucesso!")},
         true},
    };
    // Each pass empties the rows an earlier case may have left, then recreates profile 3, so the
    // cases stay independent.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execSql(db(), QStringLiteral("delete from zk740006"));
        execSql(db(), QStringLiteral("delete from UsuarioGrupoFrm where CodUsuarioGrupo = 3"));
        execSql(db(), QStringLiteral("delete from UsuarioGrupo where CodUsuarioGrupo = 3"));
        insertGroup(db(), 3, QStringLiteral("OPERADOR"));
        c.setUp(db());
        recorder->clear();
        // Only the case that deletes answers Yes. The refusals come before any confirmation, as
        // their single-text expected lists show.
        if (c.deleted)
            recorder->answer(QMessageBox::Yes);

        // Each case gets a new screen so that it reads this case's rows.
        TfrmPerfil screen;
        show(screen);
        selectProfile(screen, 3);
        clickAction(&screen, QStringLiteral("actExcluir"));
        EXPECT_EQ(recorder->texts(), c.expected);
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from UsuarioGrupo where CodUsuarioGrupo = 3")).toInt(),
                  c.deleted ? 0 : 1);
    }
}

// A refusal about the profile as a whole, not about its name: the name being altered keeps its
// caret, and the key typed next is added there and stored so.
TEST_P(PerfilScreen, ADeleteRefusedForTheProfileKeepsTheCaretInTheNameBeingAltered)
{
    namespace kb = vetra::test;
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    // A staff row using profile 3, so the delete below is refused.
    vetra::test::Staff s{5, 1000, QStringLiteral("ANTIGO"), QStringLiteral("ANTIGO")};
    s.codUsuarioGrupo = 3;
    vetra::test::insertStaff(db(), s);
    TfrmPerfil screen;
    show(screen);
    // The query is now in Edit with "OPERADOR CHEFE" and the caret at the end.
    auto *nome = alterTheName(screen, QStringLiteral(" CHEFE"));
    {
        // Message boxes shown inside this block are answered and their texts collected, separately
        // from recorder.
        kb::AnsweredBoxes boxes;
        clickAction(&screen, QStringLiteral("actExcluir"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Este perfil já esta sendo usado por usuário cadastrado!")});
    }
    // "Y" lands where the caret was left. "OPERADOR CHEFEY" therefore shows that the refusal kept
    // both the edit and the caret.
    kb::type(nome, QStringLiteral("Y"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Registro alterado con sucesso!")});
    EXPECT_EQ(scalar(db(), QStringLiteral("select Nome from UsuarioGrupo where CodUsuarioGrupo = 3")).toString(),
              QStringLiteral("OPERADOR CHEFEY"));
}

// A save the database cannot take now, another connection holding its write lock (SQLite) or the
// profile's row (PostgreSQL): the name being altered keeps its text and caret, and once the lock is
// gone the key typed next is stored where the caret was.
TEST_P(PerfilScreen, ASaveMetByALockedDatabaseKeepsTheCaretInTheNameBeingAltered)
{
    namespace kb = vetra::test;
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    TfrmPerfil screen;
    show(screen);
    auto *nome = alterTheName(screen, QStringLiteral(" X"));
    // Puts the caret after "OPE", so the "Y" typed later gives "OPEYRADOR X".
    nome->setCursorPosition(3);
    {
        // A second connection to the same test database. held keeps its transaction open until the
        // end of this block.
        vetra::db::Database other(QStringLiteral("Vetra_ZPDR_outra"), testDb().params());
        vetra::db::Transaction held(other);
        // On PostgreSQL, the other connection locks profile 3's row and this connection gives up
        // after 200 ms. On SQLite, this connection waits at most 200 ms for the other's lock.
        // Either way the save fails quickly instead of blocking.
        if (isPostgres()) {
            other.execDirect(QStringLiteral("select Nome from UsuarioGrupo where CodUsuarioGrupo = 3 for update"));
            db().execDirect(QStringLiteral("set lock_timeout = '200ms'"));
        } else {
            db().execDirect(QStringLiteral("pragma busy_timeout = 200"));
        }
        recorder->clear();
        clickAction(&screen, QStringLiteral("actGravar"));
        // Exactly one message, whatever its text. On failure, all the texts are printed joined by
        // '|'.
        EXPECT_EQ(recorder->texts().size(), 1) << recorder->texts().join(u'|').toStdString();
    }
    // Leaving the block released the lock. The screen is still editing, with text, caret and focus
    // unchanged.
    EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Edit);
    EXPECT_EQ(nome->text(), QStringLiteral("OPERADOR X"));
    EXPECT_EQ(nome->cursorPosition(), 3);
    // Checked because kb::type with no widget types into whichever widget has focus.
    ASSERT_TRUE(nome->hasFocus());
    kb::type(QStringLiteral("Y"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Registro alterado con sucesso!")});
    EXPECT_EQ(scalar(db(), QStringLiteral("select Nome from UsuarioGrupo where CodUsuarioGrupo = 3")).toString(),
              QStringLiteral("OPEYRADOR X"));
}

// A form offered under two modules shows its row under both, so it is refused a second time
// under either; the rights grid and the check boxes follow the module and the profile.
TEST_P(PerfilScreen, RightsPerFormFollowTheModule)
{
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    // Modules "34" put form 5001 under both module 3 and module 4.
    addForm(db(), 5001, 700, QStringLiteral("DUAS"), QStringLiteral("34"));
    addForm(db(), 5002, 701, QStringLiteral("SO QUATRO"), QStringLiteral("4"));
    // An existing right on form 5002, with Visualizar set to NAO.
    addRight(db(), 9100, 3, 5002, QStringLiteral("NAO"));

    TfrmPerfil screen;
    show(screen);
    selectProfile(screen, 3);
    chooseModule(screen, 3);
    Query &grid = screen.qryUsuarioGrupoFrm();
    // Empty under module 3, because the profile's only right is on 5002, a module 4 form.
    EXPECT_EQ(grid.recordCount(), 0);
    auto *excluir = child<QCheckBox>(&screen, QStringLiteral("chkExcluir"));
    // A new rights row takes the check boxes' states, so Excluir is stored as NAO and the other
    // four columns as SIM.
    excluir->setChecked(false);
    chooseForm(screen, 5001);
    click(screen, "btnIncluirFormulario");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Registro alterado con sucesso!")});
    const auto rows = rowsOf(db(), QStringLiteral("select Inserir, Alterar, Excluir, Consultar, Visualizar from UsuarioGrupoFrm "
                                                  "where CodUsuarioGrupo = 3 and CodFormulario = 5001"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral("SIM"), QStringLiteral("SIM"), QStringLiteral("NAO"), QStringLiteral("SIM"),
                                     QStringLiteral("SIM")}));
    ASSERT_EQ(grid.recordCount(), 1);
    EXPECT_EQ(grid.field(QStringLiteral("CodFormulario")).asInt(), 5001);

    recorder->clear();
    chooseModule(screen, 4);
    // Module 4 lists both 5001, offered under 3 and 4, and 5002.
    EXPECT_EQ(grid.recordCount(), 2);
    chooseForm(screen, 5001);
    // Adding 5001 again under the other module is refused, and the table still holds two rows.
    click(screen, "btnIncluirFormulario");
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Este formulário/Relatório já se encotra na lista para este perfil.")});
    EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QStringLiteral("cbxFormulario"))));
    EXPECT_EQ(rightsOf(db(), 3), (QList<int>{5001, 5002}));

    // The check boxes show the current rights row.
    ASSERT_TRUE(grid.locate(QStringLiteral("CodFormulario"), 5002));
    // These follow the values addRight stored: Visualizar NAO as passed, Alterar fixed at NAO,
    // Inserir SIM.
    EXPECT_FALSE(child<QCheckBox>(&screen, QStringLiteral("chkVisualizar"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&screen, QStringLiteral("chkAlterar"))->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&screen, QStringLiteral("chkInserir"))->isChecked());

    // Another profile: no module chosen, no form list, an empty grid.
    selectProfile(screen, 1);
    // A new profile clears the module choice, and with it the form combo and the grid.
    EXPECT_EQ(child<QListWidget>(&screen, QStringLiteral("lstModulos"))->currentRow(), -1);
    EXPECT_EQ(child<QComboBox>(&screen, QStringLiteral("cbxFormulario"))->count(), 0);
    EXPECT_EQ(grid.recordCount(), 0);
}

// Other workstations keep numbering rights rows while this one adds forms to a profile: every
// addition succeeds and the row codes stay one apart.
TEST_P(PerfilScreen, RightsAddedWhileOtherWorkstationsNumberTheirs)
{
    constexpr int kSaves = 10;
    addProfileAndForms(kSaves);
    const qint64 before = highestRight();
    const qint64 rowsBefore = scalar(db(), QStringLiteral("select count(*) from UsuarioGrupoFrm")).toLongLong();
    TfrmPerfil screen;
    show(screen);
    selectProfile(screen, 3);
    chooseModule(screen, 3);
    // Two more connections that insert rights rows continuously while the screen saves. theirs
    // counts how many they committed.
    vetra::test::Workstations others(testDb().params(), 2);
    std::atomic<int> theirs{0};
    vetra::test::keepNumbering(
        others, QStringLiteral("UsuarioGrupoFrm"), kHighestRight,
        [](vetra::db::Database &d, qint64 key, int) { otherWorkstationsRight(d, key); }, theirs);
    // Ten additions, one per form from 5001 to 5010.
    for (int i = 1; i <= kSaves; ++i) {
        chooseForm(screen, 5000 + i);
        click(screen, "btnIncluirFormulario");
    }
    // finish may throw from the workers. The exception is turned into a test failure that shows
    // its message.
    try {
        others.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }

    EXPECT_EQ(recorder->texts(Kind::Info), QStringList(kSaves, QStringLiteral("Registro alterado con sucesso!")));
    EXPECT_EQ(rightsOf(db(), 3).size(), kSaves);
    // Codes stay one apart, so the maximum grows by exactly the number of rows added. For example,
    // with a starting maximum of 9100, 10 rows of ours and 25 of theirs, the maximum is 9135 and
    // the count rises by 35.
    const qint64 added = kSaves + theirs;
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from UsuarioGrupoFrm")).toLongLong(), rowsBefore + added);
    EXPECT_EQ(highestRight(), before + added);
}

// Another workstation holds forty new rights rows uncommitted: adding a form waits for them and
// takes the next code, where it used to clash.
TEST_P(PerfilScreen, AddingARightWaitsForFortyRowsAnotherWorkstationHolds)
{
    addProfileAndForms(1);
    const qint64 before = highestRight();
    TfrmPerfil screen;
    show(screen);
    selectProfile(screen, 3);
    chooseModule(screen, 3);
    chooseForm(screen, 5001);
    // Another connection inserts 40 rights rows, numbered from the highest code, and keeps them
    // uncommitted.
    vetra::test::HeldNumbering other(testDb().params(), QStringLiteral("UsuarioGrupoFrm"), kHighestRight, 40,
                                     &otherWorkstationsRight);
    // The rows are known to be held before the click. release lets the other transaction commit
    // while the save runs.
    other.waitUntilHeld();
    other.release();
    click(screen, "btnIncluirFormulario");
    // finish reports whether the save had to wait for the other transaction.
    const bool waited = other.finish();

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro alterado con sucesso!")});
    // The 40 held rows take before+1 to before+40, so this screen's row is expected at before+41.
    EXPECT_EQ(scalar(db(), QStringLiteral("select CodUsuarioGrupoFrm from UsuarioGrupoFrm where CodUsuarioGrupo = 3"))
                  .toLongLong(),
              before + 41);
    // Waiting is asserted only on PostgreSQL. On SQLite only the resulting code is checked.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

TEST_P(PerfilScreen, RemovingAFormDeletesTheCurrentRightsRow)
{
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    addForm(db(), 5001, 700, QStringLiteral("A"), QStringLiteral("3"));
    addForm(db(), 5002, 701, QStringLiteral("B"), QStringLiteral("3"));
    addRight(db(), 9100, 3, 5001);
    addRight(db(), 9101, 3, 5002);

    TfrmPerfil screen;
    show(screen);
    selectProfile(screen, 3);
    chooseModule(screen, 3);
    ASSERT_TRUE(screen.qryUsuarioGrupoFrm().locate(QStringLiteral("CodFormulario"), 5002));
    // Cancel at the confirmation leaves both rows in place.
    recorder->answer(QMessageBox::Cancel);
    click(screen, "btnExcluirFormulario");
    EXPECT_EQ(rightsOf(db(), 3), (QList<int>{5001, 5002}));
    // Yes deletes the current row, 5002, leaving 5001 and a grid of one row.
    recorder->answer(QMessageBox::Yes);
    click(screen, "btnExcluirFormulario");
    EXPECT_EQ(rightsOf(db(), 3), QList<int>{5001});
    EXPECT_EQ(screen.qryUsuarioGrupoFrm().recordCount(), 1);
}

// Removing a form on a lost server says so, once, in place of the screen's own failure text;
// the row stays, and removing it again once the server answers goes through.
TEST_P(PerfilScreen, RemovingAFormOnALostServerSaysSo)
{
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    addForm(db(), 5001, 700, QStringLiteral("A"), QStringLiteral("3"));
    addRight(db(), 9100, 3, 5001);

    TfrmPerfil screen;
    show(screen);
    selectProfile(screen, 3);
    chooseModule(screen, 3);
    ASSERT_TRUE(screen.qryUsuarioGrupoFrm().locate(QStringLiteral("CodFormulario"), 5001));
    recorder->answer(QMessageBox::Yes);
    // The next database call is made to fail as if the server were lost.
    vetra::db::Database::armLostServer();
    click(screen, "btnExcluirFormulario");
    // The arm is used up by that one call, so the calls that follow run normally.
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    // mid(1) skips the confirmation question. Exactly one message follows it: the connection-lost
    // text for this server.
    EXPECT_EQ(recorder->texts().mid(1), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});
    EXPECT_EQ(rightsOf(db(), 3), QList<int>{5001});
}

// A rights row or a profile another workstation changed or deleted after this one showed it is
// not deleted: the user is told, never "success", and the other's rows stay.
TEST_P(PerfilScreen, ARightsRowOrAProfileAnotherWorkstationChangedIsNotDeleted)
{
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    insertGroup(db(), 4, QStringLiteral("VISITANTE"));
    addForm(db(), 5001, 700, QStringLiteral("A"), QStringLiteral("3"));
    addForm(db(), 5002, 701, QStringLiteral("B"), QStringLiteral("3"));
    addRight(db(), 9100, 3, 5001);
    addRight(db(), 9101, 3, 5002);

    TfrmPerfil screen;
    show(screen);
    selectProfile(screen, 3);
    chooseModule(screen, 3);
    ASSERT_TRUE(screen.qryUsuarioGrupoFrm().locate(QStringLiteral("CodFormulario"), 5002));
    // Row 9101 is changed on another connection after this screen read it.
    vetra::test::onOtherWorkstation(testDb().params(),
                                    QStringLiteral("update UsuarioGrupoFrm set Excluir = 'NAO' where CodUsuarioGrupoFrm = 9101"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    click(screen, "btnExcluirFormulario");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Tem certeza que deseja excluir o registro definitivamente?"),
                                              vetra::test::kRowChangedText}));
    EXPECT_EQ(rightsOf(db(), 3), (QList<int>{5001, 5002}));

    ASSERT_TRUE(screen.qryUsuarioGrupoFrm().locate(QStringLiteral("CodFormulario"), 5001));
    // This time the other connection deletes row 9100 itself. The refusal still appears, and 5001
    // is gone only because the other deleted it.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("delete from UsuarioGrupoFrm where CodUsuarioGrupoFrm = 9100"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    click(screen, "btnExcluirFormulario");
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Tem certeza que deseja excluir o registro definitivamente?"),
                                              vetra::test::kRowChangedText}));
    EXPECT_EQ(rightsOf(db(), 3), QList<int>{5002});

    // The profile renamed there is not deleted here.
    selectProfile(screen, 4);
    // The rename happens after the profile was selected here, so the delete below finds a row that
    // differs from the one shown.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update UsuarioGrupo set Nome = 'VISITA' where CodUsuarioGrupo = 4"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Tem certeza que deseja excluir o perfil definitivamente?"),
                                              vetra::test::kRowChangedText}));
    EXPECT_EQ(scalar(db(), QStringLiteral("select Nome from UsuarioGrupo where CodUsuarioGrupo = 4")).toString(),
              QStringLiteral("VISITA"));
}

TEST_F(PerfilSqlite, MenuTestAppliesTheEditedProfileAndClosingRestores)
{
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    // Tag 30 matches menu action 0. No form carries tag 31.
    addForm(db(), 5001, 30, QStringLiteral("CAMPO"), QStringLiteral("3"));
    addRight(db(), 9100, 3, 5001, QStringLiteral("SIM"));
    FakeProfileMenu menu;
    {
        // The screen is given the menu object as its menu target.
        TfrmPerfil screen(nullptr, &menu);
        show(screen);
        selectProfile(screen, 3);
        // Applies profile 3's rights to the menu: tag 30 is enabled by its right, tag 31 is
        // disabled for lack of a row, and tag 1000 stays enabled.
        click(screen, "btnTestarMenu");
        EXPECT_TRUE(menu.at(0)->isEnabled());
        EXPECT_FALSE(menu.at(1)->isEnabled()) << "no row for 31";
        EXPECT_TRUE(menu.at(2)->isEnabled());
        // Going back restores the user's rights once.
        click(screen, "btnVoltarMenu");
        EXPECT_EQ(menu.restores, 1);
        EXPECT_TRUE(menu.at(1)->isEnabled());

        click(screen, "btnTestarMenu");
        EXPECT_FALSE(menu.at(1)->isEnabled());
        // Closing while the test menu is applied restores again, which brings restores to 2 after
        // the scope ends.
        screen.reject();
    }
    EXPECT_EQ(menu.restores, 2);
    EXPECT_TRUE(menu.at(1)->isEnabled());
}

TEST_F(PerfilSqlite, MenuTestOnlyForSupervisors)
{
    // The session logs in at level "ADM", not as a supervisor, so both menu buttons stay disabled.
    vetra::test::logIn(12, QStringLiteral("OPERADOR"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"),
                       QStringLiteral("ADM"));
    FakeProfileMenu menu;
    TfrmPerfil screen(nullptr, &menu);
    show(screen);
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("btnTestarMenu"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("btnVoltarMenu"))->isEnabled());
    screen.reject();
    // No test menu was applied, so closing does not restore.
    EXPECT_EQ(menu.restores, 0);
}

// Each PerfilScreen test runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, PerfilScreen, vetra::test::allEngines(), vetra::test::engineName);

// A profile screen whose rights numbering meets other workstations saving rights rows at the
// same moment: each commits the next number after this one read the highest.
class CrowdedPerfil : public TfrmPerfil
{
public:
    // Run at most once, with the highest code the screen just read.
    std::function<void(qint64 highest)> othersSave;

protected:
    // Reads the highest code through the screen's own method, then runs the hook. std::exchange
    // clears the hook so that later reads are untouched. The value returned is the one read before
    // the others saved, so it is already out of date.
    qint64 highestDetailKey(int detail) override
    {
        const qint64 highest = TfrmPerfil::highestDetailKey(detail);
        if (othersSave)
            std::exchange(othersSave, nullptr)(highest);
        return highest;
    }
};

// A fixture of its own, because this test needs PostgreSQL only.
class PerfilPostgres : public ::testing::Test, public PerfilTest
{
protected:
    void SetUp() override
    {
        m_db = vetra::test::TestDatabase::postgres();
        // A supervisor session with user code 77, set up before any screen is built.
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                           QStringLiteral("SUP"));
        recorder = std::make_unique<vetra::test::MessageRecorder>();
    }
    void TearDown() override
    {
        // Torn down in reverse order: messages, then session, then database.
        recorder.reset();
        vetra::test::clearSession();
        m_db.reset();
    }
    vetra::db::Database &db() { return m_db->db(); }
    vetra::test::TestDatabase &testDb() { return *m_db; }

    std::unique_ptr<vetra::test::MessageRecorder> recorder;

private:
    std::unique_ptr<vetra::test::TestDatabase> m_db;
};

// Three connections save rights rows at once: the screen's save meets the numbers the others
// committed inside its own transaction, moves on and saves, and no row is lost.
TEST_F(PerfilPostgres, RightsRowsOfSeveralWorkstationsAtOnceDoNotClash)
{
    insertGroup(db(), 3, QStringLiteral("OPERADOR"));
    insertGroup(db(), 4, QStringLiteral("OUTRA ESTACAO"));
    insertGroup(db(), 5, QStringLiteral("TERCEIRA ESTACAO"));
    addForm(db(), 5001, 700, QStringLiteral("CAMPO"), QStringLiteral("3"));
    // Two more connections, standing for the other workstations.
    vetra::db::Database second(QStringLiteral("Estacao2"), testDb().params());
    vetra::db::Database third(QStringLiteral("Estacao3"), testDb().params());
    second.open();
    third.open();

    CrowdedPerfil screen;
    show(screen);
    selectProfile(screen, 3);
    chooseModule(screen, 3);
    chooseForm(screen, 5001);
    qint64 highest = 0;
    // Once the screen has read the highest code, the other connections commit read+1 for profile 4
    // and read+2 for profile 5.
    screen.othersSave = [&](qint64 read) {
        highest = read;
        addRight(second, int(read + 1), 4, 5001);
        addRight(third, int(read + 2), 5, 5001);
    };
    click(screen, "btnIncluirFormulario");

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro alterado con sucesso!")});
    // Above zero, which shows that the hook ran.
    ASSERT_GT(highest, 0);
    const auto rows = rowsOf(db(), QStringLiteral("select CodUsuarioGrupoFrm, CodUsuarioGrupo from UsuarioGrupoFrm "
                                                  "where CodUsuarioGrupoFrm > :h order by CodUsuarioGrupoFrm"),
                             {{QStringLiteral("h"), highest}});
    QStringList saved;
    for (const QVariantList &r : rows)
        saved << QStringLiteral("+%1 %2").arg(r[0].toLongLong() - highest).arg(r[1].toInt());
    EXPECT_EQ(saved, QStringList({QStringLiteral("+1 4"), QStringLiteral("+2 5"), QStringLiteral("+3 3")}));
    EXPECT_EQ(rightsOf(db(), 3), QList<int>{5001});
    EXPECT_EQ(screen.qryUsuarioGrupoFrm().recordCount(), 1);
    // The save finished with no transaction left open.
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
