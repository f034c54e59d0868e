// The main window over a real database: the first showing (login, module selection, status
// bar, laboratory release rule, group rights), the rights on its entries and tool buttons,
// the entries opening their screens with their presets, and the operation menu.

#include "framework/Districts.h"
#include "framework/HandOver.h"
#include "framework/Session.h"
#include "shell/menu/MainMenuHost.h"
#include "shell/menu/MenuEntries.h"
#include "framework/ScreenRegistry.h"
#include "shell/menu/TfrmMENU.h"

#include "support/StaffFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <QtMath>

using vetra::framework::screens;
using vetra::framework::session;
using vetra::test::execSql;
using vetra::test::Staff;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// A hidden QAction reports itself disabled; this reads the state set on it.
bool enabledOf(QAction *action)
{
    if (action->isVisible())
        return action->isEnabled();
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(false);
    return enabled;
}

QAction *act(QWidget *window, const char *name)
{
    return vetra::test::child<QAction>(window, QString::fromLatin1(name));
}

// Chooses an entry whatever the building and the rights left on it.
void chooseEntry(QWidget *window, const char *name)
{
    QAction *a = act(window, name);
    ASSERT_NE(a, nullptr);
    a->setVisible(true);
    a->setEnabled(true);
    a->trigger();
}

// A report or export dialog as the menu meets it: it takes a report number and a table.
class MenuReportDialog : public QDialog,
                     public vetra::framework::Receives<vetra::framework::ReportNumber>,
                     public vetra::framework::Receives<vetra::framework::ExportTable>
{
public:
    using QDialog::QDialog;
    void receive(const vetra::framework::ReportNumber &value) override { report = value; }
    void receive(const vetra::framework::ExportTable &value) override { table = value; }

    vetra::framework::ReportNumber report;
    vetra::framework::ExportTable table;
};

// What a fake screen saw when it was opened.
struct Opened
{
    QString screen;
    int numRelatorio = 0;
    int numExportacao = 0;
    QVariant tag;
    bool grbData = true;
    bool rdgPositiv = true;
    QStringList districts;
};

void insertRight(vetra::db::Database &db, int key, int group, int tag, const QString &see)
{
    const QVariant form =
        vetra::test::scalar(db, QStringLiteral("select min(CodFormulario) from formulario where Tag = :t"), {{"t", tag}});
    ASSERT_FALSE(form.isNull()) << tag;
    execSql(db,
            QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, Inserir, "
                           "Alterar, Excluir, Consultar, Visualizar) values (:k, :g, :f, 'SIM', 'SIM', 'SIM', 'SIM', :v)"),
            {{"k", key}, {"g", group}, {"f", form}, {"v", see}});
}

// The login as the main window meets it: it writes the user's values and runs the module
// selection, which rebuilds the menu.
struct UserLogin
{
    int cdauxsan = 0;
    QString nmauxsan;
    QString nridedis = QStringLiteral("0");
    QString regional;
    QString cdatisan = QStringLiteral("ADM");
    QString group;
    QString tipoModulo = QStringLiteral("0");
};

void logInAs(const UserLogin &u)
{
    vetra::framework::Session &s = session();
    s.vCdauxsan = QString::number(u.cdauxsan);
    s.vCdauxsan2 = u.cdauxsan;
    s.vNmauxsan = u.nmauxsan;
    s.vNridedis = u.nridedis;
    s.vRegional = u.regional;
    s.vCdatisan = u.cdatisan;
    s.vCdatisan2 = u.cdatisan;
    s.vCodUsuarioGrupo = u.group;
    s.vTipoModulo = u.tipoModulo;
    s.vDescInca = QStringLiteral("INQUÉRITO 2024");
    if (auto *host = vetra::shell::mainMenuHost())
        host->actMontarMenu();
}

class MainMenuWindow : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        vetra::framework::resetSession();
    }
    void TearDown() override
    {
        // The registry outlives the test: nothing may keep pointing at this test's state.
        for (const QString &key : std::as_const(m_fakes))
            screens().add(key, [](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {});
        m_menu.reset();
        StaffSqliteTest::TearDown();
    }

    TfrmMENU &menu()
    {
        if (!m_menu) {
            m_menu = std::make_unique<TfrmMENU>();
            m_menu->setTerminate([this] { ++terminated; });
        }
        return *m_menu;
    }

    // Stands in for a screen with an opener of the test's own.
    void fakeOpener(const QString &screenClass, vetra::framework::ScreenRegistry::Opener opener)
    {
        m_fakes << screenClass;
        screens().add(screenClass, std::move(opener));
    }

    void fake(const QString &screenClass, std::function<void()> run)
    {
        m_fakes << screenClass;
        screens().add(screenClass, [run](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) { run(); });
    }

    // A dialog with the controls the report entries preset, which takes the values the entries
    // hand over and records what it got.
    void fakeDialog(const QString &screenClass)
    {
        m_fakes << screenClass;
        screens().add(screenClass, [this, screenClass](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
            MenuReportDialog dialog(parent);
            auto *dates = new QGroupBox(&dialog);
            dates->setObjectName("grbData");
            auto *choice = new QGroupBox(&dialog);
            choice->setObjectName("rdgPositiv");
            auto *districts = new QComboBox(&dialog);
            districts->setObjectName("cbxDsidedis");
            districts->addItems({"0000 - CCZ", "1000 - D. S. NORTE"});
            if (prepare)
                prepare(&dialog);
            Opened o{screenClass, dialog.report.value, dialog.table.value, dialog.property("Tag"),
                     dates->isEnabled(), choice->isEnabled(), {}};
            for (int i = 0; i < districts->count(); ++i)
                o.districts << districts->itemText(i);
            opened << o;
        });
    }

    // A dialog that takes no value: counts the times it got past its preparation.
    void plainDialog(const QString &screenClass, int &prepared)
    {
        m_fakes << screenClass;
        screens().add(screenClass, [&prepared](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
            QDialog dialog(parent);
            if (prepare)
                prepare(&dialog);
            ++prepared;
        });
    }

    // Shows the window and lets its first showing run from the event loop.
    void showAndRunFirstShowing()
    {
        menu().show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu()));
        for (int i = 0; i < 500 && logins == 0; ++i)
            QTest::qWait(10);
        ASSERT_EQ(logins, 1);
    }

    // The login fake: counts and runs what the test scripts.
    void loginDoes(std::function<void()> script)
    {
        fake("TfrmIdentUsu", [this, script] {
            ++logins;
            script();
        });
    }

    void insertUser(int code, const QString &name, int nridedis, int distrito, const QString &profile = "ADM")
    {
        vetra::test::insertStaff(db(), Staff{code, nridedis, name, name, "A", "0", profile, {}});
        execSql(db(), "update zk740006 set Distrito = :d where cdauxsan = :c", {{"d", distrito}, {"c", code}});
    }

    int terminated = 0;
    int logins = 0;
    QList<Opened> opened;

private:
    std::unique_ptr<TfrmMENU> m_menu;
    QStringList m_fakes;
};

// What a real modal login saw of the window while the program started.
struct LoginAtStart
{
    bool windowVisibleAtShow = true;
    bool transientOfWindow = false;
    bool windowCameUp = false;
    bool loginActiveOverIt = false;
};

TEST_F(MainMenuWindow, AtStartTheLoginComesFirstAndTheWindowComesUpMaximisedBehindIt)
{
    struct Case
    {
        const char *name;
        bool leaves; // "Sair" rather than a user
    };
    insertUser(701, "LUIZ", 1000, 1);
    for (const Case c : {Case{"user", false}, Case{"sair", true}}) {
        SCOPED_TRACE(c.name);
        vetra::framework::resetSession();
        terminated = 0;
        LoginAtStart seen;
        int shown = 0;
        fakeOpener("TfrmIdentUsu", [&](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
            QDialog login(parent);
            login.setObjectName("frmIdentUsu");
            if (prepare)
                prepare(&login);
            ++shown;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, &login, [&] {
                if (!parent->isVisible())
                    return;
                seen.windowCameUp = true;
                seen.loginActiveOverIt = login.isActiveWindow();
                login.accept();
            });
            QTimer::singleShot(0, &login, [&] {
                seen.windowVisibleAtShow = parent->isVisible();
                seen.transientOfWindow = login.windowHandle() && parent->windowHandle()
                    && login.windowHandle()->transientParent() == parent->windowHandle();
                watch.start(10);
            });
            // Never hangs: a window that does not come up ends the login too.
            QTimer::singleShot(5000, &login, &QDialog::reject);
            login.exec();
            if (c.leaves)
                session().vSair = true;
            else
                logInAs({701, "LUIZ", "1000", "1000 - D. S. NORTE", "ADM"});
        });

        // As the program starts it: the menus wait for their first use.
        TfrmMENU window(nullptr, TfrmMENU::Menus::OnFirstUse);
        window.setTerminate([this] { ++terminated; });
        window.startWithLogin();
        for (int i = 0; i < 600 && shown == 0; ++i)
            QTest::qWait(10);
        // Its own showing runs no second login.
        QTest::qWait(50);
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(seen.windowVisibleAtShow);
        EXPECT_TRUE(seen.transientOfWindow);
        EXPECT_TRUE(seen.windowCameUp);
        EXPECT_TRUE(seen.loginActiveOverIt);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isMaximized());
        EXPECT_EQ(terminated, c.leaves ? 1 : 0);
        EXPECT_EQ(window.statusPanel(3), c.leaves ? QString() : QString("Usuário: 701-LUIZ"));
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
        // Built late, the entries still carry what was set on their commands before: the
        // release rule holds for this district user.
        ASSERT_NE(act(&window, "mnu042"), nullptr);
        EXPECT_FALSE(enabledOf(act(&window, "mnu042")));
        EXPECT_FALSE(enabledOf(act(&window, "tlbKOLVA_42")));
        if (!c.leaves) {
            EXPECT_FALSE(vetra::test::child<QToolBar>(&window, "tlbDistrito")->isHidden());
        }
    }
}

TEST_F(MainMenuWindow, SairInTheLoginEndsWithoutStatusTexts)
{
    loginDoes([] { session().vSair = true; });
    int modules = 0;
    fake("TfrmModulos", [&] { ++modules; });
    showAndRunFirstShowing();
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(modules, 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(menu().statusPanel(i), "") << i;
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_F(MainMenuWindow, ALoginWithoutUserEndsWithTheMessage)
{
    loginDoes([] {});
    showAndRunFirstShowing();
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Usuário invalido!\rO sistema será fechado."});
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(menu().statusPanel(3), "");
}

TEST_F(MainMenuWindow, ASuccessfulLoginFillsTheStatusBarAndAppliesTheGroupRights)
{
    insertUser(501, "MARIA", 1000, 1);
    vetra::test::insertGroup(db(), 21, "DISTRITO");
    insertRight(db(), 1, 21, 30, "SIM");
    insertRight(db(), 2, 21, 31, "NAO");
    loginDoes([] { logInAs({501, "MARIA", "1000", "1000 - D. S. NORTE", "ADM", "21"}); });
    showAndRunFirstShowing();

    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(menu().statusPanel(1), "INQUÉRITO 2024");
    EXPECT_EQ(menu().statusPanel(2), "Regional: 1000 - D. S. NORTE");
    EXPECT_EQ(menu().statusPanel(3), "Usuário: 501-MARIA");
    EXPECT_EQ(menu().statusPanel(4), "");
    EXPECT_TRUE(recorder->texts().isEmpty());
    // The rights have the last word over the building, which enabled 30 to 32 for this district user.
    EXPECT_TRUE(act(&menu(), "mnu030")->isVisible());
    EXPECT_TRUE(enabledOf(act(&menu(), "mnu030")));
    EXPECT_FALSE(act(&menu(), "mnu031")->isVisible());
    EXPECT_TRUE(enabledOf(act(&menu(), "mnu031")));
    EXPECT_TRUE(act(&menu(), "mnu032")->isVisible());
    EXPECT_FALSE(enabledOf(act(&menu(), "mnu032")));
    EXPECT_TRUE(act(&menu(), "mnuProducao")->isEnabled());
    EXPECT_TRUE(act(&menu(), "mnu092")->isEnabled());
    EXPECT_FALSE(vetra::test::child<QToolBar>(&menu(), "tlbDistrito")->isHidden());
    EXPECT_TRUE(vetra::test::child<QToolBar>(&menu(), "tlbKOLVA")->isHidden());
    EXPECT_TRUE(menu().isMaximized());
    vetra::test::saveScreenshot(&menu());
}

struct ReleaseCase
{
    const char *profile;
    int nridedis;
    int distrito;
    const char *name;
    bool releases;
};

TEST_F(MainMenuWindow, TheLaboratoryReleaseRuleKeysOnTheUnitNotTheName)
{
    const ReleaseCase cases[] = {
        {"ADM", 0, 10, "ANA", true},   {"SUP", 0, 10, "BIA", true},     {"OPE", 0, 10, "CAIO", false},
        {"ADM", 1000, 10, "DORA", false}, {"ADM", 0, 1, "EDU KOLVA", false}, {"CON", 0, 10, "FABIO", false},
    };
    int code = 600;
    for (const ReleaseCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int user = ++code;
        insertUser(user, c.name, c.nridedis, c.distrito, c.profile);
        TfrmMENU window;
        window.setTerminate([this] { ++terminated; });
        logins = 0;
        loginDoes([&] {
            logInAs({user, c.name, QString::number(c.nridedis), c.nridedis ? "1000 - D. S. NORTE" : "0000 - KOLV(Laboratório)",
                     c.profile});
        });
        int releases = 0;
        fake("TfrmLabLiberaResultado", [&] { ++releases; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 500 && logins == 0; ++i)
            QTest::qWait(10);
        ASSERT_EQ(logins, 1);
        EXPECT_EQ(window.commandEnabled("actLabLiberaResultado"), c.releases);
        EXPECT_EQ(window.commandEnabled("actPlanilhaMensalKOLVA"), c.releases);
        chooseEntry(&window, "mnu042");
        chooseEntry(&window, "tlbKOLVA_42");
        EXPECT_EQ(releases, c.releases ? 2 : 0);
        window.close();
    }
    EXPECT_EQ(terminated, int(std::size(cases)));
}

TEST_F(MainMenuWindow, ALaterLoginThrough093RefreshesTheStatusBarAndTheReleaseRule)
{
    insertUser(701, "LAB", 0, 10);
    insertUser(702, "DISTRITAL", 2000, 2);
    vetra::test::insertGroup(db(), 31, "DISTRITO");
    insertRight(db(), 1, 31, 42, "SIM");
    loginDoes([] { logInAs({701, "LAB", "0", "0000 - KOLV(Laboratório)", "ADM"}); });
    int releases = 0;
    fake("TfrmLabLiberaResultado", [&] { ++releases; });
    showAndRunFirstShowing();
    ASSERT_TRUE(menu().commandEnabled("actLabLiberaResultado"));
    ASSERT_EQ(menu().statusPanel(3), "Usuário: 701-LAB");

    loginDoes([] { logInAs({702, "DISTRITAL", "2000", "2000 - D. S. SUL", "ADM", "31"}); });
    act(&menu(), "mnu093")->trigger();
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(menu().statusPanel(2), "Regional: 2000 - D. S. SUL");
    EXPECT_EQ(menu().statusPanel(3), "Usuário: 702-DISTRITAL");
    EXPECT_FALSE(menu().commandEnabled("actLabLiberaResultado"));
    EXPECT_FALSE(menu().commandEnabled("actPlanilhaMensalKOLVA"));
    // The rights of the new group show and enable 042, but its action stays off.
    QAction *release = act(&menu(), "mnu042");
    EXPECT_TRUE(release->isVisible());
    EXPECT_TRUE(release->isEnabled());
    release->trigger();
    EXPECT_EQ(releases, 0);
}

TEST_F(MainMenuWindow, After093TheArchivingSubmenuStaysClosed)
{
    insertUser(801, "CENTRAL", 0, 1);
    vetra::test::insertGroup(db(), 41, "CENTRAL");
    // A right on a form of Tag 0 enables the submenus, the archiving one among them.
    insertRight(db(), 1, 41, 0, "SIM");
    insertRight(db(), 2, 41, 91, "SIM");
    loginDoes([] { logInAs({801, "CENTRAL", "0", "0000 - CCZ", "ADM", "41"}); });
    int tables = 0;
    fake("TfrmExpurgo3", [&tables] { ++tables; });
    // 091 as an accessibility client chooses it: by the press action, without opening the submenu.
    const auto press091 = [this] {
        QAccessibleInterface *submenu = QAccessible::queryAccessibleInterface(vetra::test::child<QMenu>(&menu(), "mnuExpurgo"));
        ASSERT_NE(submenu, nullptr);
        for (int i = 0; i < submenu->childCount(); ++i) {
            QAccessibleInterface *entry = submenu->child(i);
            if (entry->text(QAccessible::Name) == "091 - Tabela ZK740001") {
                ASSERT_TRUE(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
                entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return;
            }
        }
        ADD_FAILURE() << "no entry 091 in the archiving submenu";
    };
    showAndRunFirstShowing();
    ASSERT_TRUE(enabledOf(act(&menu(), "mnuExpurgo")));
    press091();
    EXPECT_EQ(tables, 1);

    bool closedBeforeTheLogin = false;
    loginDoes([&] {
        closedBeforeTheLogin = !enabledOf(act(&menu(), "mnuExpurgo"));
        logInAs({801, "CENTRAL", "0", "0000 - CCZ", "ADM", "41"});
    });
    act(&menu(), "mnu093")->trigger();
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(closedBeforeTheLogin);
    EXPECT_FALSE(enabledOf(act(&menu(), "mnuExpurgo")));
    EXPECT_TRUE(enabledOf(act(&menu(), "mnu091"))) << "only the submenu closes";
    // Its entries refuse as it does.
    press091();
    EXPECT_EQ(tables, 1);

    // Neither the module selection nor the rights it applies open it again.
    fake("TfrmModulos", [] { vetra::shell::mainMenuHost()->actMontarMenu(); });
    act(&menu(), "mnu092")->trigger();
    EXPECT_FALSE(enabledOf(act(&menu(), "mnuExpurgo")));
}

TEST_F(MainMenuWindow, EntriesOpenTheirScreensWithWhatTheyNeedFirst)
{
    for (const char *cls : {"TfrmParam342", "TfrmParam391", "TfrmExpTab", "TfrmSelRelPrincipal", "TfrmSelRelMensal",
                            "TfrmAtividadeCampoLeish"})
        fakeDialog(cls);
    struct Case
    {
        const char *entry;
        const char *screen;
        int relatorio;
        int exportacao;
        QVariant tag;
    };
    const Case cases[] = {
        {"mnu301", "TfrmParam342", 301, 0, {}}, {"mnu302", "TfrmParam391", 302, 0, {}},
        {"mnu303", "TfrmParam342", 303, 0, {}}, {"mnu604", "TfrmExpTab", 0, 7, {}},
        {"mnu099", "TfrmExpTab", 0, 6, {}},     {"mnu052", "TfrmExpTab", 0, 30, {}},
        {"mnu053", "TfrmExpTab", 0, 8, {}},     {"mnu605", "TfrmSelRelPrincipal", 0, 0, 100},
        {"mnu632", "TfrmSelRelMensal", 0, 0, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        opened.clear();
        chooseEntry(&menu(), c.entry);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].screen, c.screen);
        EXPECT_EQ(opened[0].numRelatorio, c.relatorio);
        EXPECT_EQ(opened[0].numExportacao, c.exportacao);
        EXPECT_EQ(opened[0].tag, c.tag);
    }
    EXPECT_TRUE(recorder->texts().isEmpty());

    opened.clear();
    chooseEntry(&menu(), "mnu301");
    chooseEntry(&menu(), "mnu303");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_FALSE(opened[0].grbData);
    EXPECT_FALSE(opened[0].rdgPositiv);
    EXPECT_EQ(opened[0].districts, (QStringList{"0000 - CCZ", "1000 - D. S. NORTE"}));
    EXPECT_FALSE(opened[1].grbData);
    EXPECT_TRUE(opened[1].rdgPositiv);
    ASSERT_EQ(opened[1].districts.size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(opened[1].districts[i].startsWith(QString::number((i + 1) * 1000) + " - D. S. ")) << i;

    // The entry and its tool buttons share one command.
    opened.clear();
    for (const char *name : {"mnu030", "tlbDistrito_30", "tlbCCZ_30"})
        chooseEntry(&menu(), name);
    ASSERT_EQ(opened.size(), 3);
    for (const Opened &o : opened)
        EXPECT_EQ(o.screen, "TfrmAtividadeCampoLeish");
}

// The report number reaches the screen as a value it takes; a screen that takes none is a
// wiring fault, shown in the error box rather than opened without its number.
TEST_F(MainMenuWindow, AReportEntryOverAScreenThatTakesNoNumberEndsInTheErrorBox)
{
    int prepared = 0;
    plainDialog("TfrmParam342", prepared);
    chooseEntry(&menu(), "mnu301");
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{"A tela QDialog não recebe o valor que lhe foi entregue."});
}

TEST_F(MainMenuWindow, EntriesThatOpenNothingSayWhatTheParagraphsSay)
{
    struct Case
    {
        const char *entry;
        QList<Kind> kinds;
        QStringList texts;
    };
    const Case cases[] = {
        {"mnu029", {Kind::Warning}, {"Formulário não disponível."}},
        {"mnu101", {Kind::Info}, {"ATENÇÃO! Função em desenvolvimento."}},
        // a screen that no subsystem has registered
        {"mnu641", {Kind::Warning}, {"Formulário não disponível."}},
        {"mnu113", {}, {}},
        {"mnu118", {}, {}},
        {"ope550", {}, {}},
        {"ope556", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        recorder->clear();
        chooseEntry(&menu(), c.entry);
        EXPECT_EQ(recorder->texts(), c.texts);
        QList<Kind> kinds;
        for (const auto &e : recorder->entries())
            kinds << e.kind;
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(MainMenuWindow, TheOperationMenuReplacesTheMainMenuForGood)
{
    auto *mainBar = vetra::test::child<QMenuBar>(&menu(), "MainMenu1");
    auto *operationBar = vetra::test::child<QMenuBar>(&menu(), "memOperacaoInseticida");
    EXPECT_FALSE(mainBar->isHidden());
    EXPECT_TRUE(operationBar->isHidden());

    fake("TfrmModulos", [] {
        vetra::shell::mainMenuHost()->installOperationMenu();
        logInAs({77, "SUPERVISOR", "0", "0000 - CCZ", "ADM", {}, "1"});
    });
    chooseEntry(&menu(), "mnu092");
    EXPECT_TRUE(menu().operationMenuInstalled());
    EXPECT_TRUE(mainBar->isHidden());
    EXPECT_FALSE(operationBar->isHidden());
    EXPECT_FALSE(vetra::test::child<QToolBar>(&menu(), "tlbOperacaoInseticida")->isHidden());

    // Back to the canine inquiry: the tool bars follow, the menu stays.
    fake("TfrmModulos", [] { logInAs({77, "SUPERVISOR", "0", "0000 - CCZ", "ADM", {}, "0"}); });
    chooseEntry(&menu(), "ope092");
    EXPECT_TRUE(mainBar->isHidden());
    EXPECT_FALSE(operationBar->isHidden());
    EXPECT_TRUE(vetra::test::child<QToolBar>(&menu(), "tlbOperacaoInseticida")->isHidden());
    EXPECT_FALSE(vetra::test::child<QToolBar>(&menu(), "tlbCCZ")->isHidden());
}

TEST_F(MainMenuWindow, TheWindowFitsA1024By768ScreenInBothMenusAndItsPanelsKeepTheirWidthsWhenThereIsRoom)
{
    insertUser(901, "DISTRITAL COM UM NOME BEM COMPRIDO PARA O PAINEL", 1000, 1);
    loginDoes([] {
        logInAs({901, "DISTRITAL COM UM NOME BEM COMPRIDO PARA O PAINEL", "1000", "1000 - D. S. NORTE", "ADM"});
    });
    showAndRunFirstShowing();
    const auto expectFits = [this](const char *menuName) {
        SCOPED_TRACE(menuName);
        const QSize least = menu().minimumSizeHint().expandedTo(menu().minimumSize());
        EXPECT_LE(least.width(), 1024);
        EXPECT_LE(least.height(), 768);
    };
    ASSERT_FALSE(vetra::test::child<QToolBar>(&menu(), "tlbDistrito")->isHidden());
    expectFits("MainMenu1");

    fake("TfrmModulos", [] {
        vetra::shell::mainMenuHost()->installOperationMenu();
        logInAs({901, "DISTRITAL COM UM NOME BEM COMPRIDO PARA O PAINEL", "1000", "1000 - D. S. NORTE", "ADM", {}, "1"});
    });
    chooseEntry(&menu(), "mnu092");
    ASSERT_TRUE(menu().operationMenuInstalled());
    ASSERT_FALSE(vetra::test::child<QToolBar>(&menu(), "tlbOperacaoInseticida")->isHidden());
    expectFits("memOperacaoInseticida");

    // On a wide screen the panels have their widths, a text wider than its panel widens it (this
    // user's name), and the last one takes the rest.
    menu().showNormal();
    menu().resize(1600, 700);
    // The new size reaches the window through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([this] { return menu().width() == 1600; }));
    const int widths[] = {350, 200, 200, 400};
    for (int i = 0; i < 4; ++i) {
        const auto *panel = vetra::test::child<QLabel>(&menu(), QString("StatusBar1Panel%1").arg(i));
        const int text = qCeil(QFontMetricsF(panel->font()).horizontalAdvance(panel->text()));
        EXPECT_EQ(panel->width(), i == 0 ? widths[i] : std::max(widths[i], text)) << i;
    }
    EXPECT_GT(vetra::test::child<QLabel>(&menu(), "StatusBar1Panel4")->width(), 50);
}

// On a 1024 px window the panels give way in turn: first the room beside their texts, then the
// hint panel; the inquiry, the unit and the user keep their whole text.
TEST_F(MainMenuWindow, OnA1024PixelWindowTheStatusPanelsKeepTheInquiryTheUnitAndTheUserWhole)
{
    auto *bar = vetra::test::child<QStatusBar>(&menu(), "StatusBar1");
    QLabel *panels[5];
    for (int i = 0; i < 5; ++i)
        panels[i] = vetra::test::child<QLabel>(&menu(), QString("StatusBar1Panel%1").arg(i));
    // To the fraction of a pixel: a panel a fraction narrower than its text shows it cut.
    const auto textWidth = [](const QLabel *panel) { return QFontMetricsF(panel->font()).horizontalAdvance(panel->text()); };
    // The widest unit of the login's list, the central row among them, as the window writes it.
    QString widestUnit = "0000 - NEBU CENTRAL / CCZ";
    const auto districts = vetra::framework::districtRows(db(), {.from = 1000, .to = 9000});
    ASSERT_EQ(districts.size(), 9);
    for (const auto &row : districts) {
        const QString name = row.name.trimmed();
        if (panels[2]->fontMetrics().horizontalAdvance(name) > panels[2]->fontMetrics().horizontalAdvance(widestUnit))
            widestUnit = name;
    }
    const QString longestName = "MARIA APARECIDA DA CONCEIÇÃO SANTOS LIMA"; // the column's 40 letters

    struct Case
    {
        QString unit;
        QString name;
        bool hintWhole; // the others' room is enough: the hint panel keeps its text too
    };
    const Case cases[] = {
        {widestUnit, longestName, false},
        {"0000 - KOLV(Laboratório)", longestName, false},
        {"0000 - KOLV(Laboratório)", "ANA", true},
    };
    const Case *current = &cases[0];
    loginDoes([&current] {
        logInAs({9999, current->name, "0", current->unit, "ADM"});
        session().vDescInca = "INQUERITO CANINO 2026";
    });
    showAndRunFirstShowing();
    menu().showNormal();
    menu().resize(1024, 768);
    ASSERT_TRUE(QTest::qWaitFor([this] { return menu().width() == 1024; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit.toStdString() + " / " + c.name.toStdString());
        current = &c;
        act(&menu(), "mnu093")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(panels[2]->text(), "Regional: " + c.unit);
        for (int i = 1; i <= 3; ++i)
            EXPECT_GE(panels[i]->width(), textWidth(panels[i])) << panels[i]->text().toStdString();
        if (c.hintWhole) {
            EXPECT_GE(panels[0]->width(), textWidth(panels[0])) << panels[0]->text().toStdString();
        }
        // Every panel within the window, one after the other.
        for (int i = 0; i < 5; ++i) {
            const QRect shown(panels[i]->mapTo(bar, QPoint(0, 0)), panels[i]->size());
            EXPECT_TRUE(bar->rect().contains(shown) || shown.width() == 0) << i;
            if (i > 0) {
                EXPECT_GE(shown.left(), panels[i - 1]->mapTo(bar, QPoint(panels[i - 1]->width(), 0)).x()) << i;
            }
        }
        vetra::test::saveScreenshot(&menu(), "main-window-1024-" + QString::number(&c - cases));
    }
}

// The operation menu's 092 leaves the menu building's word; the main menu's applies the rights.
TEST_F(MainMenuWindow, AnOperatorOfDistrict1000ReselectingThroughTheOperationMenu)
{
    vetra::test::insertGroup(db(), 41, "OPERADOR");
    insertRight(db(), 1, 41, 30, "SIM");
    insertRight(db(), 2, 41, 505, "NAO");
    fake("TfrmModulos", [] { logInAs({88, "OPERADOR", "1000", "1000 - D. S. NORTE", "OPE", "41", "1"}); });
    menu().installOperationMenu();

    chooseEntry(&menu(), "ope092");
    for (const auto &item : menu().rightsItems()) {
        const QString name = item.action->objectName();
        SCOPED_TRACE(name.toStdString());
        // The operation's buttons without a form number stay hidden in the window's layout.
        if (name.startsWith("actOpeIns")) {
            EXPECT_FALSE(item.action->isVisible());
            continue;
        }
        if (name.startsWith("tlb"))
            continue;
        EXPECT_EQ(enabledOf(item.action), item.tag == 1000 || (item.tag >= 500 && item.tag != 522));
        EXPECT_TRUE(item.action->isVisible());
    }

    chooseEntry(&menu(), "mnu092");
    EXPECT_TRUE(enabledOf(act(&menu(), "mnu030")));
    EXPECT_FALSE(act(&menu(), "ope505")->isVisible());
    EXPECT_FALSE(enabledOf(act(&menu(), "ope506")));
}

// The insecticide operation's hidden buttons open their screens by class name.
TEST_F(MainMenuWindow, TheHiddenOperationButtonsOpenTheirScreens)
{
    QStringList openedScreens;
    for (const char *screen : {"TfrmCadastroBorrifacao2", "TfrmBorrifacao", "TfrmBorrifSequencia"})
        fake(QString::fromLatin1(screen), [&openedScreens, screen] { openedScreens << QString::fromLatin1(screen); });
    loginDoes([] { logInAs({77, "SUPERVISOR", "0", "0000 - CCZ", "SUP"}); });
    menu().installOperationMenu();
    for (const char *button : {"actOpeIns", "actOpeIns_Indentificacao", "actOpeIns_Sequencia"}) {
        SCOPED_TRACE(button);
        ASSERT_NE(act(&menu(), button), nullptr);
        EXPECT_FALSE(act(&menu(), button)->isVisible());
        chooseEntry(&menu(), button);
    }
    EXPECT_EQ(openedScreens, (QStringList{"TfrmCadastroBorrifacao2", "TfrmBorrifacao", "TfrmBorrifSequencia"}));
}

TEST_F(MainMenuWindow, HintsGoToPanelZeroAndSairEndsTheProgram)
{
    loginDoes([] { logInAs({77, "SUPERVISOR", "0", "0000 - CCZ", "SUP"}); });
    showAndRunFirstShowing();
    act(&menu(), "mnuCadastro")->showStatusText(vetra::test::child<QMenuBar>(&menu(), "MainMenu1"));
    EXPECT_EQ(menu().statusPanel(0), "Módulo de Cadastros e Tabelas do Sistema");
    const int before = terminated;
    act(&menu(), "mnuSair")->trigger();
    EXPECT_GT(terminated, before);
    EXPECT_FALSE(menu().isVisible());
}

struct RightsCase
{
    const char *visualizar; // nullptr: the group's only row is for another form
    bool enabled;
    bool visible;
};

} // namespace

// The rights on a real window, on both engines: the entry and both tool buttons of Tag 30.
class MainMenuRightsDb : public vetra::test::DbTest
{
protected:
    void TearDown() override
    {
        vetra::framework::resetSession();
        DbTest::TearDown();
    }
};

TEST_P(MainMenuRightsDb, Tag30RowsSwitchTheEntryAndBothToolButtons)
{
    vetra::test::MessageRecorder recorder;
    const RightsCase cases[] = {
        {"SIM", true, true},
        {"NAO", true, false},
        {nullptr, false, true},
    };
    int group = 50;
    for (const RightsCase &c : cases) {
        SCOPED_TRACE(c.visualizar ? c.visualizar : "no row");
        ++group;
        vetra::test::insertGroup(db(), group, QStringLiteral("GRUPO %1").arg(group));
        if (c.visualizar)
            insertRight(db(), group, group, 30, QString::fromLatin1(c.visualizar));
        else
            insertRight(db(), group, group, 31, QStringLiteral("SIM"));
        vetra::framework::resetSession();
        TfrmMENU window;
        window.setTerminate([] {});
        logInAs({90, "DISTRITAL", "1000", "1000 - D. S. NORTE", "ADM", QString::number(group)});
        window.aplicaPermissoesMenu();
        for (const char *name : {"mnu030", "tlbDistrito_30", "tlbCCZ_30"}) {
            SCOPED_TRACE(name);
            QAction *a = act(&window, name);
            EXPECT_EQ(a->isVisible(), c.visible);
            EXPECT_EQ(enabledOf(a), c.enabled);
        }
        // 43 has no row: it stays hidden and off.
        EXPECT_FALSE(act(&window, "tlbDistrito_43")->isVisible());
        EXPECT_FALSE(enabledOf(act(&window, "tlbDistrito_43")));
        EXPECT_TRUE(act(&window, "mnuProducao")->isEnabled());
    }
    EXPECT_TRUE(recorder.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, MainMenuRightsDb, vetra::test::allEngines(), vetra::test::engineName);
