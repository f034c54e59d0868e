#include "app/AllScreens.h"

#include "collars/operations/OperationScreens.h"
#include "registers/RegistersScreens.h"
#include "shell/ShellScreens.h"

namespace vetra::app {

void registerAllScreens(vetra::framework::ScreenRegistry &registry)
{
    vetra::shell::registerShellScreens(registry);
    vetra::registers::registerScreens(registry);
    vetra::collars::registerOperationScreens(registry);
}

} // namespace vetra::app
