// The register screens open wide enough for their tool bars: no button waits behind the
// overflow arrow.

#include "support/RegisterScreenFixture.h"

#include "framework/ScreenRegistry.h"
#include "platform/ui/Screen.h"
#include "registers/RegistersScreens.h"

#include <QToolBar>
#include <memory>
#include <vector>

namespace {

using RegistersToolBars = vetra::test::RegisterScreenTest;

TEST_P(RegistersToolBars, EveryToolButtonShowsAtTheInitialSize)
{
    // The street screens also reach the standard street and address databases on their own.
    std::vector<std::unique_ptr<vetra::db::Database>> others;
    for (const char *alias : {"DadosPadrao", "Vetra_ZSCI"}) {
        vetra::db::ConnectionParams params = testDb().params();
        params.defaultNamespace = QString::fromLatin1(alias) == QLatin1String("DadosPadrao") ? QStringLiteral("padrao") : QStringLiteral("zsci");
        others.push_back(std::make_unique<vetra::db::Database>(QString::fromLatin1(alias), params));
    }
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    int bars = 0;
    for (const QString &className : registry.screenClasses()) {
        SCOPED_TRACE(className.toStdString());
        QStringList hidden;
        vetra::test::whenModalShown([&](QWidget *modal) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
            for (QToolBar *bar : modal->findChildren<QToolBar *>())
                bars += bar->isVisible() ? 1 : 0;
            hidden = vetra::test::toolButtonsOutOfSight(modal);
            EXPECT_LE(modal->width(), vetra::ui::Screen::largestInitialSize.width());
            if (auto *sair = modal->findChild<QPushButton *>(QStringLiteral("bitSair")))
                sair->click();
        });
        try {
            registry.open(className, nullptr);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "opening failed: " << e.what();
        }
        EXPECT_EQ(hidden, QStringList());
    }
    // The block register and the action-list registers have tool bars.
    EXPECT_GE(bars, 4);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, RegistersToolBars, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
