// VETRA - Zelmora: the data module, the splash, the main window, the message loop.

#include "app/AllScreens.h"
#include "framework/ScreenRegistry.h"
#include "framework/StartupAborted.h"
#include "framework/TdmdZoo.h"
#include "shell/menu/TfrmMENU.h"
#include "shell/startup/TfrmSplash.h"

#include "platform/db/ServerWait.h"
#include "platform/ui/Application.h"
#include "platform/ui/ServerWaitIndicator.h"
#include "platform/ui/Translations.h"
#include "platform/os/System.h"

#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    vetra::os::pinLocalTimeZone();
    vetra::ui::Application app(argc, argv);
    vetra::ui::installPortugueseTranslations(app);
    // A long wait for the PostgreSQL server is shown on this thread, with Cancelar.
    vetra::ui::ServerWaitIndicator serverWait;
    vetra::db::setWaitIndicator(&serverWait);
    const std::unique_ptr<vetra::ui::ServerWaitIndicator, void (*)(vetra::ui::ServerWaitIndicator *)> uninstall(
        &serverWait, [](vetra::ui::ServerWaitIndicator *) { vetra::db::setWaitIndicator(nullptr); });

    // Every subsystem hands its screens to the registry the menu opens them through.
    vetra::app::registerAllScreens(vetra::framework::screens());

    std::unique_ptr<TdmdZoo> dmd;
    try {
        dmd = std::make_unique<TdmdZoo>();
    } catch (const vetra::framework::StartupAborted &) {
        return EXIT_FAILURE; // the user has been told
    }

    (new TfrmSplash)->exec(); // closes itself at its first timer tick and frees itself

    TfrmMENU frmMENU(nullptr, TfrmMENU::Menus::OnFirstUse);
    // The login is what the user waits for: the window comes up behind it once it is painted.
    frmMENU.startWithLogin();
    const int code = app.exec();
    // Nothing is saved at exit.
    return code;
}
