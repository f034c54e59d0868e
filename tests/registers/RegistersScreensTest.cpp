// The registers reach the main menu through the screen registry, by their class names.

#include "RegisterScreenFixture.h"

#include "registers/RegistersScreens.h"
#include "registers/campaigns/TfrmDeposito.h"
#include "registers/campaigns/TfrmINQCAN.h"
#include "registers/campaigns/TfrmINQENTO.h"
#include "registers/campaigns/TfrmOpeIns.h"
#include "registers/campaigns/TfrmTipoZoo.h"
#include "framework/ScreenRegistry.h"
#include "platform/ui/Screen.h"

#include <QToolBar>
#include <memory>
#include <vector>

namespace {

using RegistersScreens = vetra::test::RegisterScreenTest;

// Each case opens one screen through the registry by its class name, then checks inside the modal
// hook which Qt class was actually shown and what its title is. Clicking bitSair, on screens that
// have it, closes the screen so the next case can run.
TEST_P(RegistersScreens, ClassNamesOpenTheirScreensModally)
{
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    // The comparison is exact and the expected list is in case-sensitive sorted order, so
    // "TfrmPESQ" comes before "TfrmPesquisaLogradouro". Each class added to registerScreens must
    // appear here at the position screenClasses returns it.
    EXPECT_EQ(registry.screenClasses(), QStringList({"TfrmAmostral", "TfrmAreaAbrang", "TfrmAuxSanitario", "TfrmCadastroQuadra", "TfrmCensitario", "TfrmDeposito", "TfrmDistrito", "TfrmExportaDBF", "TfrmINQCAN", "TfrmINQENTO", "TfrmMigraDados", "TfrmOpeIns", "TfrmPESQ", "TfrmPesquisaLogradouro", "TfrmSemEpid", "TfrmTipoLogradouro", "TfrmTipoZoo", "TfrmTratamento"}));

    // Titles are checked for thirteen of the eighteen registered classes. They are compared
    // character for character, including the runs of spaces around the dash and the trailing
    // spaces of the TfrmMigraDados title.
    const struct
    {
        const char *className;
        const char *caption;
    } cases[] = {
        {"TfrmTipoZoo", "ZK740014   -   Ações de Controle"},
        {"TfrmDeposito", "ZK740015   -   Tipo de Depósito"},
        {"TfrmPESQ", "ZK740050   -   Pesquisa Larvária"},
        {"TfrmTratamento", "ZK740051   -   Tratamento Antivetorial"},
        {"TfrmINQCAN", "ZK740054   -   Inquérito Canino"},
        {"TfrmOpeIns", "ZK740055   -   Operação de Inseticida"},
        {"TfrmINQENTO", "ZK740056   -   Inquérito Entomológico"},
        {"TfrmDistrito", "001 - Distrito Sanitário"},
        {"TfrmAreaAbrang", "ZK74102   -   Área de Abrangência"},
        {"TfrmSemEpid", "601   -   Semana Epidemiologica"},
        {"TfrmAuxSanitario", "ZK740053   -   Agente Sanitário"},
        {"TfrmCadastroQuadra", "003 - Cadastro de quadra"},
        {"TfrmMigraDados", "Sistema de Cotas  - Usuário :  "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        QString shownClass;
        QString caption;
        // The hook captures by reference. If no modal appears, shownClass and caption stay empty,
        // and the EXPECT_EQ checks below fail cleanly instead of reading stale values.
        vetra::test::whenModalShown([&](QWidget *modal) {
            // The meta-object names the most-derived QObject class, so a registry entry that
            // builds the wrong screen fails here even if its title matches.
            shownClass = QString::fromLatin1(modal->metaObject()->className());
            caption = modal->windowTitle();
            if (auto *sair = modal->findChild<QPushButton *>(QStringLiteral("bitSair")))
                sair->click();
        });
        // The screen is opened with a null parent, so open's return value and the hook's captures
        // are the only evidence of what happened.
        EXPECT_TRUE(registry.open(QString::fromLatin1(c.className), nullptr));
        EXPECT_EQ(shownClass, QString::fromLatin1(c.className));
        // The expected titles are UTF-8 source literals with accented letters, hence fromUtf8
        // rather than fromLatin1.
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

// The screens open wide enough for their tool bars: no button waits behind the overflow arrow.
TEST_P(RegistersScreens, EveryToolButtonShowsAtTheInitialSize)
{
    // The street screens also reach the standard street and address databases on their own.
    std::vector<std::unique_ptr<vetra::db::Database>> others;
    // Opens two extra connections from the test database's parameters: alias DadosPadrao on
    // namespace padrao and Vetra_ZSCI on zsci. They are held in others until the test ends, so the
    // street screens find them while every screen is opened.
    for (const char *alias : {"DadosPadrao", "Vetra_ZSCI"}) {
        vetra::db::ConnectionParams params = testDb().params();
        params.defaultNamespace = QString::fromLatin1(alias) == QLatin1String("DadosPadrao") ? QStringLiteral("padrao") : QStringLiteral("zsci");
        others.push_back(std::make_unique<vetra::db::Database>(QString::fromLatin1(alias), params));
    }
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    int bars = 0;
    // Unlike the title test, this loop opens every registered class.
    for (const QString &className : registry.screenClasses()) {
        SCOPED_TRACE(className.toStdString());
        QStringList hidden;
        vetra::test::whenModalShown([&](QWidget *modal) {
            // Waiting for the window to be exposed lets the tool bar visibility and the
            // out-of-sight check below see the shown layout.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
            for (QToolBar *bar : modal->findChildren<QToolBar *>())
                bars += bar->isVisible() ? 1 : 0;
            hidden = vetra::test::toolButtonsOutOfSight(modal);
            // The width is capped too, so a screen cannot pass by simply opening wider than the
            // largest initial size.
            EXPECT_LE(modal->width(), vetra::ui::Screen::largestInitialSize.width());
            if (auto *sair = modal->findChild<QPushButton *>(QStringLiteral("bitSair")))
                sair->click();
        });
        // An exception from one screen becomes a failure for that class only, so the remaining
        // screens are still checked.
        try {
            registry.open(className, nullptr);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "opening failed: " << e.what();
        }
        // hidden starts empty, so a screen whose hook never ran reports only through the exception
        // branch above.
        EXPECT_EQ(hidden, QStringList());
    }
    // The block register and the action-list registers have tool bars.
    EXPECT_GE(bars, 4);
}

// This suite runs on SQLite only.
INSTANTIATE_TEST_SUITE_P(Sqlite, RegistersScreens, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
