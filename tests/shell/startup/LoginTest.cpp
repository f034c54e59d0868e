// The login: name lists, password check against the stored hash, the supervisor unlock, the
// session values it writes, "Sair" and Esc.

#include "shell/LoginFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QKeyEvent>
#include <functional>

using vetra::db::Engine;
using namespace vetra::test;
using vetra::framework::session;

namespace {

// The message shown when the supervisor's password unlocks the dialog; its two sentences are
// joined by a carriage return.
const QString kWelcome = QStringLiteral("Bem vindo ao sistema SUPERVISOR CENTRAL.\rDeixa que o usuário do distrito entra com a senha dele.");

// Each test starts with a clean session, eight users over districts 1000, 3000 and 0000, the
// supervisor code set to 9999, a message recorder and an open login dialog.
class Login : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        vetra::framework::resetSession();
        for (const LoginUser &u : {
                 // The sixth and seventh fields are the block flag and the control letter that the
                 // name list and OK check; Fabio's accented name and password test upper-casing
                 // beyond ASCII.
                 LoginUser{1001, 1000, QStringLiteral("Ana Lima"), QStringLiteral("SENHA1"), QStringLiteral("ADM"), "0", "A", 1},
                 LoginUser{1002, 1000, QStringLiteral("Bruno Reis"), QStringLiteral("SENHA2"), QStringLiteral("OPE"), "2", "A", 1},
                 LoginUser{1003, 1000, QStringLiteral("Carla Dias"), QStringLiteral("SENHA3"), QStringLiteral("OPE"), "1", "A", 1},
                 LoginUser{1004, 1000, QStringLiteral("Diego Alves"), QStringLiteral("SENHA4"), QStringLiteral("OPE"), "0", "E", 1},
                 LoginUser{1005, 1000, QStringLiteral("Fabio Café"), QStringLiteral("CAFÉ"), QStringLiteral("OPE"), "0", "A", 1},
                 LoginUser{3001, 3000, QStringLiteral("Elisa Prado"), QStringLiteral("SENHA5"), QStringLiteral("OPE"), "0", "A", 3},
                 LoginUser{9100, 0, QStringLiteral("Lab Kolva"), QStringLiteral("LAB"), QStringLiteral("ADM"), "0", "A", 10},
                 LoginUser{9999, 0, QStringLiteral("Supervisor Central"), QStringLiteral("CHEFE"), QStringLiteral("SUP"), "0", "A", 0},
             })
            insertLoginUser(db(), u);
        // Makes 9999 the unlocking supervisor; with Parametro emptied the same user logs in as an
        // ordinary central user.
        setSupervisorCode(db(), QStringLiteral("9999"));
        recorder = std::make_unique<MessageRecorder>();
        login = std::make_unique<TfrmIdentUsu>();
        showActive(*login);
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the recorder still exists, and the session is reset
        // for the next test.
        login.reset();
        recorder.reset();
        vetra::framework::resetSession();
        DbTest::TearDown();
    }

    // Red means the palette's Text color equals Qt::red exactly, which is how the unlock marks the
    // fields.
    bool isRed(QWidget *w) const { return w->palette().color(QPalette::Text) == QColor(Qt::red); }

    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<TfrmIdentUsu> login;
};

TEST_P(Login, OpensOnTheFirstDistrictWithTheCentralRowAndTheNineDistricts)
{
    // Ten rows: central 0000 first, then districts 1000 to 9000; the dialog opens on the second,
    // NORTE, with focus in the district list.
    EXPECT_EQ(login->cbxDsidedis->count(), 10);
    EXPECT_EQ(login->cbxDsidedis->itemText(0), "0000 - NEBU CENTRAL / CCZ");
    EXPECT_EQ(login->cbxDsidedis->itemText(9), "9000 - D. S. SUDESTE");
    EXPECT_EQ(login->cbxDsidedis->currentText(), "1000 - D. S. NORTE");
    EXPECT_TRUE(login->rdbProcessamento->isChecked());
    EXPECT_EQ(login->bancoIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), login->cbxDsidedis);
    // The close button is removed from the window flags, matching the swallowed close and Alt+F4.
    EXPECT_EQ(login->windowFlags() & Qt::WindowCloseButtonHint, Qt::WindowFlags());
    saveScreenshot(login.get(), "TfrmIdentUsu");
}

TEST_P(Login, NameListHoldsTheDistrictsActiveUnblockedUsersUpperCased)
{
    const struct { const char *district; QStringList names; } cases[] = {
        // Carla is blocked (1) and Diego excluded (E); Bruno's "2" is listed and refused on leaving.
        {"1000", {"ANA LIMA", "BRUNO REIS", "FABIO CAFÉ"}},
        {"3000", {"ELISA PRADO"}},
        {"0000", {"LAB KOLVA", "SUPERVISOR CENTRAL"}},
        {"5000", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.district);
        // An empty name only picks the district, which fills the name list; no name is preselected
        // afterwards.
        chooseUser(*login, c.district, {});
        QStringList names;
        for (int i = 0; i < login->dbcNomeUser->count(); ++i)
            names << login->dbcNomeUser->itemText(i);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(login->dbcNomeUser->currentIndex(), -1);
    }
    // The list's statement never reads the password column.
    const vetra::db::Query &list = login->qryPrincipal();
    EXPECT_FALSE(list.sql().contains("cdsensan", Qt::CaseInsensitive));
    EXPECT_EQ(list.fieldIndex("cdsensan"), -1);
}

// One login attempt: the choices typed, an optional change to the rows before OK, the messages
// expected in order, whether module selection opened, and the session values then expected.
struct Outcome
{
    const char *label;
    QString district;
    QString name;
    QString password;
    std::function<void(vetra::db::Database &)> beforeOk; // what changes between the choice and OK
    QStringList messages;
    bool modulesShown;
    // Session after OK
    QString vCdauxsan, vNmauxsan, vRegional, vNridedis, vNridedis2, vCdatisan, vCodUsuarioGrupo;
    int vIndDistrito;
};

TEST_P(Login, OkChecksTheUserAndWritesTheSessionValues)
{
    // Builds a beforeOk step that runs one statement on the database it is given.
    const auto update = [](const QString &sql) {
        return [sql](vetra::db::Database &db) { execSql(db, sql); };
    };
    // Refused cases expect every value empty except vNridedis2 and vIndDistrito, which ordinary
    // users' refusals still leave set; the laboratory user's vRegional differs from the list text,
    // and its vNridedis is "0" while vNridedis2 is "0000".
    const Outcome cases[] = {
        {"right password typed in lower case", "1000", "ANA LIMA", "senha1", {}, {}, true,
         "1001", "Ana Lima", "1000 - D. S. NORTE", "1000", "1000", "ADM", "1", 1},
        {"accented letters typed in lower case", "1000", "FABIO CAFÉ", "café", {}, {}, true,
         "1005", "Fabio Café", "1000 - D. S. NORTE", "1000", "1000", "OPE", "1", 1},
        {"laboratory user at the central level", "0000", "LAB KOLVA", "lab", {}, {}, true,
         "9100", "Lab Kolva", "0000 - KOLV(Laboratório)", "0", "0000", "ADM", "1", 0},
        {"wrong password", "1000", "ANA LIMA", "senha9", {}, {"Senha não confere!"}, false,
         "", "", "", "", "1000", "", "", 1},
        {"another district user's password", "3000", "ELISA PRADO", "senha1", {}, {"Senha não confere!"}, false,
         "", "", "", "", "3000", "", "", 3},
        // Refused each time the name list is left: the focus goes back to it, and the password
        // field and OK each take it away again; the code was never set. No password can be typed.
        {"listed user blocked with another flag", "1000", "BRUNO REIS", "", {},
         {"Usuário bloqueado!", "Usuário bloqueado!", "Usuário bloqueado!", "Código do Agente Sanitário Inválido"}, false, "", "", "", "", "1000", "", "", 1},
        {"no name chosen", "1000", "", "senha1", {}, {"Código do Agente Sanitário Inválido"}, false,
         "", "", "", "", "1000", "", "", 1},
        {"user excluded after the list was read", "1000", "ANA LIMA", "senha1",
         update("update zk740006 set Controle = 'E' where cdauxsan = 1001"),
         {"Agente sanitário não cadastrado ou excluido."}, false, "", "", "", "", "1000", "", "", 1},
        {"user blocked after the list was read", "1000", "ANA LIMA", "senha1",
         update("update zk740006 set Bloqueado = '1' where cdauxsan = 1001"), {"Usuário bloqueado!"}, false,
         "", "", "", "", "1000", "", "", 1},
        {"supervisor excluded", "0000", "SUPERVISOR CENTRAL", "chefe",
         update("update zk740006 set Controle = 'E' where cdauxsan = 9999"),
         {"Agente sanitário não cadastrado ou excluido."}, false, "", "", "", "", "", "", "", 0},
        {"supervisor blocked", "0000", "SUPERVISOR CENTRAL", "chefe",
         update("update zk740006 set Bloqueado = '2' where cdauxsan = 9999"), {"Usuário bloqueado!"}, false,
         "", "", "", "", "", "", "", 0},
        {"supervisor with a wrong password", "0000", "SUPERVISOR CENTRAL", "chefe2", {}, {"Senha invalida!"}, false,
         "", "", "", "", "", "", "", 0},
    };
    // Each case starts from a reset session, an empty recorder and a new dialog, so nothing
    // carries over from the previous case; the old dialog is destroyed before the new one is made.
    for (const Outcome &c : cases) {
        SCOPED_TRACE(c.label);
        vetra::framework::resetSession();
        recorder->clear();
        login.reset();
        login = std::make_unique<TfrmIdentUsu>();
        showActive(*login);
        chooseUser(*login, c.district, c.name);
        typePassword(*login, c.password);
        // Runs after the name list was read, so the change is seen only by the checks OK makes.
        if (c.beforeOk)
            c.beforeOk(db());
        EXPECT_EQ(clickOk(*login), c.modulesShown);
        EXPECT_EQ(recorder->texts(), c.messages) << recorder->texts().join('|').toStdString();
        // A refused password is typed again; any other refusal is about the name chosen.
        if (!c.messages.isEmpty()) {
            // A last message starting with "Senha" means the password field must be ready for
            // retyping; every other refusal concerns the name list.
            QWidget *field = c.messages.last().startsWith(QStringLiteral("Senha")) ? static_cast<QWidget *>(login->mkeCdsensan)
                                                                                   : login->dbcNomeUser;
            EXPECT_TRUE(vetra::test::readyForRetype(field));
        }
        EXPECT_EQ(login->result(), c.modulesShown ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(login->isVisible(), !c.modulesShown);
        const vetra::framework::Session &s = session();
        EXPECT_EQ(s.vCdauxsan, c.vCdauxsan);
        // The numeric twin of the code: on a refusal "".toInt() gives 0, on Ana's login 1001.
        EXPECT_EQ(s.vCdauxsan2, c.vCdauxsan.toInt());
        EXPECT_EQ(s.vNmauxsan, c.vNmauxsan);
        EXPECT_EQ(s.vRegional, c.vRegional);
        EXPECT_EQ(s.vNridedis, c.vNridedis);
        EXPECT_EQ(s.vNridedis2, c.vNridedis2);
        EXPECT_EQ(s.vCdatisan, c.vCdatisan);
        EXPECT_EQ(s.vCdatisan2, c.vCdatisan);
        EXPECT_EQ(s.vCodUsuarioGrupo, c.vCodUsuarioGrupo);
        // EFETIVO is written only by a successful login.
        EXPECT_EQ(s.vTpvinsan, c.modulesShown ? "EFETIVO" : "");
        EXPECT_EQ(s.vIndDistrito, c.vIndDistrito);
        // vBanco stays 0 because no case chooses Pesquisa.
        EXPECT_EQ(s.vBanco, 0);
        EXPECT_TRUE(s.vNomeLiberador.isEmpty());
        EXPECT_FALSE(s.vSair);
        // Each row's restore for the next case.
        execSql(db(), "update zk740006 set Controle = 'A' where cdauxsan in (1001, 9999)");
        execSql(db(), "update zk740006 set Bloqueado = '0' where cdauxsan in (1001, 9999)");
    }
}

TEST_P(Login, TwoRowsForOneCodeAndDistrictAreALogicError)
{
    // The schema's keys forbid the duplicate; a copy of the table without them shows the check.
    execSql(db(), "create table zk740006_copia as select * from zk740006");
    execSql(db(), "drop table zk740006");
    execSql(db(), "create table zk740006 as select * from zk740006_copia");
    execSql(db(), "insert into zk740006 select * from zk740006_copia where cdauxsan = 3001");
    // A new dialog reads its name list from the rebuilt table.
    login = std::make_unique<TfrmIdentUsu>();
    showActive(*login);
    chooseUser(*login, "3000", "ELISA PRADO");
    typePassword(*login, "senha5");
    EXPECT_FALSE(clickOk(*login));
    // The duplicate is refused with the access-logic message, and no session code is written.
    EXPECT_EQ(recorder->texts(),
              QStringList{"Um erro de lógica de acesso ocorreu, entre em contato com o administrador do sistema!"});
    EXPECT_TRUE(session().vCdauxsan.isEmpty());
}

TEST_P(Login, SupervisorUnlocksForTheDistrictUserWhoKeepsTheSupervisorsName)
{
    // The supervisor's OK does not log in: it shows the welcome, clears the password, returns
    // focus to the district, stores the supervisor's name and paints the three fields and the
    // status bar red.
    chooseUser(*login, "0000", "SUPERVISOR CENTRAL");
    typePassword(*login, "chefe");
    EXPECT_FALSE(clickOk(*login));
    EXPECT_EQ(recorder->texts(), QStringList{kWelcome});
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(login->mkeCdsensan->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), login->cbxDsidedis);
    EXPECT_EQ(session().vNomeLiberador, "SUPERVISOR CENTRAL");
    EXPECT_TRUE(session().vCdauxsan.isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(login->cbxDsidedis), static_cast<QWidget *>(login->dbcNomeUser),
                       static_cast<QWidget *>(login->mkeCdsensan), static_cast<QWidget *>(login->statusBar())})
        EXPECT_TRUE(isRed(w)) << w->objectName().toStdString();

    recorder->clear();
    // The district user's OK then logs in as 1001, keeps the supervisor's name, clears the red and
    // ends the unlock.
    chooseUser(*login, "1000", "ANA LIMA");
    typePassword(*login, "senha1");
    EXPECT_TRUE(clickOk(*login));
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    EXPECT_EQ(session().vCdauxsan, "1001");
    EXPECT_EQ(session().vNomeLiberador, "SUPERVISOR CENTRAL");
    EXPECT_FALSE(isRed(login->cbxDsidedis));
    EXPECT_FALSE(login->supervisorUnlockActive());
}

TEST_P(Login, AfterAFailedOkUnderTheUnlockTheNextOkClearsTheSupervisorsName)
{
    chooseUser(*login, "0000", "SUPERVISOR CENTRAL");
    typePassword(*login, "chefe");
    clickOk(*login);
    // A refused password under the unlock keeps the supervisor's name but already clears the red;
    // the next, successful OK then empties the name, unlike a first OK that succeeds.
    chooseUser(*login, "1000", "ANA LIMA");
    typePassword(*login, "errada");
    EXPECT_FALSE(clickOk(*login));
    EXPECT_EQ(recorder->texts(), QStringList({kWelcome, "Senha não confere!"}));
    EXPECT_EQ(session().vNomeLiberador, "SUPERVISOR CENTRAL");
    EXPECT_FALSE(isRed(login->dbcNomeUser));

    typePassword(*login, "senha1");
    EXPECT_TRUE(clickOk(*login));
    EXPECT_EQ(session().vCdauxsan, "1001");
    EXPECT_TRUE(session().vNomeLiberador.isEmpty());
}

TEST_P(Login, TheSupervisorCodeIsTheDeploymentsSetting)
{
    // Without the setting the supervisor is an ordinary central user.
    execSql(db(), "delete from Parametro");
    // Without the Parametro rows no code counts as supervisor, so 9999 logs in like any central
    // user, with type SUP.
    chooseUser(*login, "0000", "SUPERVISOR CENTRAL");
    typePassword(*login, "chefe");
    EXPECT_TRUE(clickOk(*login));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(session().vCdauxsan, "9999");
    EXPECT_EQ(session().vCdatisan, "SUP");
    EXPECT_TRUE(session().vNomeLiberador.isEmpty());
}

TEST_P(Login, SairAndEscSetVSairAndCloseTheDialog)
{
    // Both ways of leaving set vSair, hide the dialog as Rejected, and write no user code or
    // message; Esc is pressed in the password field.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Sair");
        vetra::framework::resetSession();
        login = std::make_unique<TfrmIdentUsu>();
        showActive(*login);
        chooseUser(*login, "1000", "ANA LIMA");
        if (escape)
            QTest::keyClick(login->mkeCdsensan, Qt::Key_Escape);
        else
            QTest::mouseClick(login->bitSair, Qt::LeftButton);
        EXPECT_TRUE(session().vSair);
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(login->result(), QDialog::Rejected);
        EXPECT_TRUE(session().vCdauxsan.isEmpty());
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    }
}

TEST_P(Login, TheWindowsCloseAndAltF4AreSwallowed)
{
    // Neither close() nor Alt+F4 hides the dialog or sets vSair.
    login->close();
    QTest::keyClick(login->mkeCdsensan, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(session().vSair);
}

TEST_P(Login, SairInTheModuleSelectionEndsTheLoginWithVSair)
{
    chooseUser(*login, "1000", "ANA LIMA");
    typePassword(*login, "senha1");
    // clickOk returns true because module selection opened; its Sair then ends the login Rejected
    // with vSair set.
    EXPECT_TRUE(clickOk(*login, ModulesAnswer::Sair));
    EXPECT_TRUE(session().vSair);
    EXPECT_EQ(login->result(), QDialog::Rejected);
    EXPECT_FALSE(login->isVisible());
}

TEST_P(Login, EnterMovesFromFieldToFieldAndTheNameFillsTheHiddenCode)
{
    login->cbxDsidedis->setFocus();
    // Return in the district moves to the name list, and Return on a name moves to the password
    // field after filling the hidden code, name, type and the status bar panels.
    QTest::keyClick(login->cbxDsidedis, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), login->dbcNomeUser);
    ASSERT_GT(login->dbcNomeUser->count(), 0);
    login->dbcNomeUser->setCurrentIndex(login->dbcNomeUser->findText("ANA LIMA"));
    QTest::keyClick(login->dbcNomeUser, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), login->mkeCdsensan);
    EXPECT_EQ(login->edtCdauxsan->text(), "1001");
    EXPECT_EQ(login->dleNmauxsan->text(), "Ana Lima");
    EXPECT_EQ(login->cbbCdatisan->currentText(), "ADM");
    EXPECT_EQ(login->cbbTpvinsan->currentText(), "EFETIVO");
    EXPECT_EQ(login->statusPanel(0), "1000 - D. S. NORTE");
    EXPECT_EQ(login->statusPanel(1), "EFETIVO");
    EXPECT_EQ(login->statusPanel(2), "Código :1001");
    // The fourth panel shows today's date as dd/MM/yyyy.
    EXPECT_EQ(login->statusPanel(3), QDate::currentDate().toString("dd/MM/yyyy"));
    // The password field takes upper case as it is typed.
    typeText(login->mkeCdsensan, "senha1");
    EXPECT_EQ(login->mkeCdsensan->text(), "SENHA1");
}

TEST_P(Login, PasswordExitWarnsWhenBlanksAmongTheFirstSixCharactersMatter)
{
    // Stores the hash of "AB CD", a password with a blank among its first six characters.
    execSql(db(), "update zk740006 set cdsensan = :h where cdauxsan = 1001",
            {{"h", vetra::registers::StaffPassword::hash("AB CD")}});
    chooseUser(*login, "1000", "ANA LIMA");
    typePassword(*login, "ab cd");
    // Moving the focus to OK is what triggers the check made on leaving the password field.
    login->bitOk->setFocus(); // leaves the password field
    EXPECT_EQ(recorder->texts(), QStringList{"Senha Inválida"});
    recorder->clear();
    typePassword(*login, "abcd");
    login->bitOk->setFocus();
    // Without a blank nothing is said on leaving, although "ABCD" is not the stored password.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// The district's list of names is read as the district is left: with the server lost there, the
// lost-server box comes once and the focus is back in the district, the name list as it was; Tab
// again, with the server back, lists the names and moves on.
TEST_P(Login, ALostServerWhileTheDistrictIsLeftKeepsTheFocusInTheDistrict)
{
    login->cbxDsidedis->setFocus();
    // The list is captured first to show that the failed read leaves it as it was.
    const QStringList namesBefore = [this] {
        QStringList names;
        for (int i = 0; i < login->dbcNomeUser->count(); ++i)
            names << login->dbcNomeUser->itemText(i);
        return names;
    }();
    // Arms one simulated lost connection for the next database call; the check below shows that
    // the district's read consumed it.
    vetra::db::Database::armLostServer();
    press(Qt::Key_Tab);
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});
    EXPECT_EQ(QApplication::focusWidget(), login->cbxDsidedis);
    EXPECT_EQ(login->dbcNomeUser->count(), namesBefore.size());

    // The second Tab finds the server back: the names are read and focus moves on, with no new
    // message.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), login->dbcNomeUser);
    EXPECT_GE(login->dbcNomeUser->findText("ANA LIMA"), 0);
    EXPECT_EQ(recorder->texts().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Login, allEngines(), engineName);

} // namespace
