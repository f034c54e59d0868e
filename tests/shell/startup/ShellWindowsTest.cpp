/*
 * Drives the about box, the system utility window and the main menu frame, and checks their
 * captions, status panels and closing behaviour. runApplicationLoop runs the application's real
 * loop, so a test can see that closing a window ends the program with exit code 0 instead of
 * hanging. The utility window reads the user name, the regional and the inquiry title from the
 * session filled by its fixture, and opens further screens through the global screen registry,
 * which TearDown empties. The main menu tests check which session values the menu clears on
 * creation and that closing it disconnects both databases.
 */
#include "shell/ProgramHome.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "shell/startup/TFRMSobre.h"
#include "framework/TdmdZoo.h"
#include "shell/menu/TfrmMENU.h"
#include "shell/startup/TfrmUtilitarioSistema.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using vetra::framework::session;
using vetra::test::child;

namespace {

// Runs the application's own loop until something ends it; a window that fails to end it is
// caught by the guard, so the test never hangs. Answers the loop's exit code.
int runApplicationLoop(const std::function<void()> &start)
{
    // The previous setting is restored after the loop, so other tests keep Qt's usual behaviour.
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    // Only the window under test may end the loop, not Qt's last-window rule.
    QApplication::setQuitOnLastWindowClosed(false);
    // Queued with a zero delay, so start runs only once exec() below has the loop running.
    QTimer::singleShot(0, start);
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 99 marks a timeout: a test expecting 0 then fails instead of waiting forever.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    const int code = QCoreApplication::exec();
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    // Windows that delete themselves with deleteLater are destroyed here, before the caller checks
    // its QPointers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

} // namespace

// The about box has no close button and no system menu, a white background and four visible
// labels; Ok hides it with an accepted result.
TEST(AboutBox, ShowsVersionAndNamesAndClosesOnOk)
{
    TFRMSobre about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    vetra::test::saveScreenshot(&about);
    EXPECT_EQ(about.windowTitle(), "Sobre");
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
    const struct { const char *name, *text; } labels[] = {
        {"lblVersao", "Versão: 18.00.00"},
        {"lblUltimaAtualizacao", "Última Atualização: 07/07/2023"},
        {"lblProduto", "Zelmora - VETRA"},
        {"lblHomologacao", "Homologação"},
    };
    for (const auto &l : labels) {
        QLabel *label = child<QLabel>(&about, l.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), l.text);
        EXPECT_TRUE(label->isVisible());
    }
    QPushButton *ok = child<QPushButton>(&about, "btnOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "&Ok");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

class UtilityWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vetra::framework::resetSession();
        session().vNmauxsan = "MARIA DAS DORES";
        session().vRegional = "1000 - D. S. NORTE";
        // tituloInquerito builds "Inquerito:12 - Inquérito 2024 Semana de 01/03/2024 a
        // 30/11/2024", the text the status bar test expects in panel 1.
        session().vTituloInquerito = vetra::framework::Session::tituloInquerito("12", "Inquérito 2024", "01/03/2024", "30/11/2024");
    }
    void TearDown() override
    {
        vetra::framework::resetSession();
        // Replacing the global registry drops any screen a test added, so it cannot leak into the
        // next test.
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
    }
};

TEST_F(UtilityWindow, CaptionAndStatusComeFromTheSession)
{
    vetra::test::MessageRecorder messages;
    // Created on the heap and watched by a QPointer, because the window may delete itself. delete
    // guard.data() does nothing once the pointer is null.
    auto *window = new TfrmUtilitarioSistema;
    QPointer<TfrmUtilitarioSistema> guard(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    vetra::test::saveScreenshot(window);
    // The caption keeps a trailing space after the user name.
    EXPECT_EQ(window->windowTitle(), "Utilitário do Sistema - Usuário logado: MARIA DAS DORES ");
    EXPECT_EQ(window->statusPanel(0), "1000 - D. S. NORTE");
    EXPECT_EQ(window->statusPanel(1), "Inquerito:12 - Inquérito 2024 Semana de 01/03/2024 a 30/11/2024");
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QToolButton *cadastro = child<QToolButton>(window, "tbtCadastroUsuario");
    QToolButton *fechar = child<QToolButton>(window, "tbtFechar");
    ASSERT_TRUE(cadastro && fechar);
    EXPECT_EQ(cadastro->text(), "&Cadastro de Usuario");
    EXPECT_EQ(fechar->text(), "&Fechar");
    EXPECT_NE(child<QStatusBar>(window, "StatusBar1"), nullptr);

    // No user register installed yet: the button does nothing and says nothing.
    QTest::mouseClick(cadastro, Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(window->isVisible());
    delete guard.data();
}

TEST_F(UtilityWindow, OpensTheUserRegisterAndClosingItEndsTheProgram)
{
    QList<QWidget *> openedWith;
    // The factory only records the parent it receives, so the test sees which window asked for the
    // user register without opening it.
    vetra::framework::screens().add("TfrmUsuario", [&](QWidget *parent, const auto &) { openedWith << parent; });
    QPointer<TfrmUtilitarioSistema> window = new TfrmUtilitarioSistema;
    // A raw copy is kept for the comparison below, because window becomes null once the window
    // frees itself.
    QWidget *const opener = window.data();
    const int code = runApplicationLoop([&] {
        window->show();
        QTest::mouseClick(child<QToolButton>(window, "tbtCadastroUsuario"), Qt::LeftButton);
        // Back from the register, the window is still there; closing it ends the run.
        QTest::mouseClick(child<QToolButton>(window, "tbtFechar"), Qt::LeftButton);
    });
    // 0 means the window ended the loop; a timeout would give the guard's 99.
    EXPECT_EQ(code, 0);
    ASSERT_EQ(openedWith.size(), 1);
    EXPECT_EQ(openedWith.first(), opener); // over the utility window
    EXPECT_TRUE(window.isNull()) << "the window frees itself when closed";
}

// A plain close(), without the Fechar button, must also end the loop with 0 and free the window.
TEST_F(UtilityWindow, ClosingItAnyOtherWayAlsoEndsTheProgram)
{
    QPointer<TfrmUtilitarioSistema> window = new TfrmUtilitarioSistema;
    const int code = runApplicationLoop([&] {
        window->show();
        window->close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(window.isNull());
}

class MainWindowFrame : public ::testing::Test
{
protected:
    void SetUp() override { vetra::framework::resetSession(); }
    void TearDown() override { vetra::framework::resetSession(); }

    vetra::test::ProgramHome home;
    vetra::test::MessageRecorder messages;
};

// Building TfrmMENU clears the operation values and vSair but keeps vNumInca, and registers the
// menu as session().frmMENU. Status panels 0 and 4 are filled, and panels 1 to 3 and 5 stay empty.
TEST_F(MainWindowFrame, CreationClearsItsSessionValuesAndFillsTheStatusBar)
{
    session().vNumIdtoOper = "7";
    session().vDesOper = "Operação 7";
    session().vSair = true;
    session().vNumInca = "12"; // not its business
    TfrmMENU menu;
    // Without a login the first showing ends the program; here that must not leave the test's loop.
    menu.setTerminate([] {});
    EXPECT_EQ(session().vNumIdtoOper, "");
    EXPECT_EQ(session().vDesOper, "");
    EXPECT_FALSE(session().vSair);
    EXPECT_EQ(session().vNumInca, "12");
    EXPECT_EQ(session().frmMENU, &menu);
    EXPECT_EQ(menu.windowTitle(), "ZK740000   -   Menu Principal");
    EXPECT_EQ(menu.statusPanel(0), "Menu Principal do Zelmora   -   Vetra");
    EXPECT_EQ(menu.statusPanel(4), "*");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(menu.statusPanel(i), "") << i;
    }
    EXPECT_EQ(menu.statusPanel(5), "");
    menu.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    vetra::test::saveScreenshot(&menu);
    EXPECT_TRUE(menu.isMaximized());
}

TEST_F(MainWindowFrame, ClosingDisconnectsTheMainAndExportDatabasesAndEndsTheProgram)
{
    // An empty database file is written in the program home before dtbZoo() opens.
    home.write("Dados/zzoo01.sqlite", {});
    TdmdZoo dmd;
    dmd.dtbZoo().open();
    dmd.dtbDBF().filePath("Arquivo_1.txt");
    ASSERT_TRUE(dmd.dtbZoo().isOpen());
    ASSERT_TRUE(dmd.dtbDBF().isOpen());
    {
        // The menu lives in an inner scope, so it has been closed and destroyed before the checks
        // that both databases are disconnected and frmMENU is cleared.
        TfrmMENU menu;
        const int code = runApplicationLoop([&] {
            menu.show();
            menu.close();
        });
        EXPECT_EQ(code, 0);
    }
    EXPECT_FALSE(dmd.dtbZoo().isOpen());
    EXPECT_FALSE(dmd.dtbDBF().isOpen());
    EXPECT_EQ(session().frmMENU, nullptr);
}
