// The shell's work screens open wide enough for their tool bars: in every family (action-list
// registers, the user register, profiles, the staff tick lists) no tool button waits behind
// the overflow arrow at the size the screen opens with.

#include "support/StaffFixture.h"

#include "platform/ui/Screen.h"
#include "shell/staff/TfrmCurso.h"
#include "shell/catalogues/TfrmEmpresa.h"
#include "shell/access/TfrmPerfil.h"
#include "shell/staff/TfrmUsuario.h"
#include "shell/catalogues/TfrmUsuarioCargo.h"
#include "shell/staff/TfrmUsuarioCurso.h"
#include "shell/staff/TfrmUsuarioVacina.h"
#include "shell/catalogues/TfrmUsuarioVinculo.h"
#include "shell/staff/TfrmVacina.h"

#include <QToolBar>
#include <functional>
#include <memory>

namespace {

using ToolBars = vetra::test::StaffSqliteTest;

TEST_F(ToolBars, EveryToolButtonShowsAtTheInitialSize)
{
    using Make = std::function<std::unique_ptr<vetra::ui::Screen>()>;
    // Pairs each trace name with a factory, so every screen is built fresh, shown and checked.
    // Each one is destroyed when screen goes out of scope at the end of its iteration.
    const struct
    {
        const char *screen;
        Make make;
    } cases[] = {
        {"TfrmVacina", [] { return std::make_unique<TfrmVacina>(); }},
        {"TfrmCurso", [] { return std::make_unique<TfrmCurso>(); }},
        {"TfrmEmpresa", [] { return std::make_unique<TfrmEmpresa>(); }},
        {"TfrmUsuarioVinculo", [] { return std::make_unique<TfrmUsuarioVinculo>(); }},
        {"TfrmUsuarioCargo", [] { return std::make_unique<TfrmUsuarioCargo>(); }},
        {"TfrmUsuario", [] { return std::make_unique<TfrmUsuario>(); }},
        {"TfrmPerfil", [] { return std::make_unique<TfrmPerfil>(); }},
        {"TfrmUsuarioVacina", [] { return std::make_unique<TfrmUsuarioVacina>(); }},
        {"TfrmUsuarioCurso", [] { return std::make_unique<TfrmUsuarioCurso>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<vetra::ui::Screen> screen = c.make();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        // At least one tool bar must be visible, so a screen cannot pass by hiding its bar and
        // having no buttons out of sight.
        int bars = 0;
        for (QToolBar *bar : screen->findChildren<QToolBar *>())
            bars += bar->isVisible() ? 1 : 0;
        EXPECT_GE(bars, 1);
        // toolButtonsOutOfSight must list none. The width must stay within largestInitialSize, so
        // the room cannot be won by opening wider than that bound.
        EXPECT_EQ(vetra::test::toolButtonsOutOfSight(screen.get()), QStringList());
        EXPECT_LE(screen->width(), vetra::ui::Screen::largestInitialSize.width());
    }
}

} // namespace
