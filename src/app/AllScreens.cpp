#include "app/AllScreens.h"

#include "collars/distribution/DistributionScreens.h"
#include "registers/RegistersScreens.h"
#include "shell/ShellScreens.h"

namespace vetra::app {

void registerAllScreens(vetra::framework::ScreenRegistry &registry)
{
    vetra::shell::registerShellScreens(registry);
    vetra::registers::registerScreens(registry);
    vetra::collars::registerDistributionScreens(registry);
}

} // namespace vetra::app
