#include "shell/ShellScreens.h"

#include "shell/ScreenRegistry.h"
#include "shell/TfrmPerfil.h"
#include "shell/TfrmUsuario.h"
#include "shell/TfrmVacina.h"

namespace vetra::shell {

void registerShellScreens(ScreenRegistry &registry)
{
    registry.addModal<TfrmVacina>();
    registry.addModal<TfrmUsuario>();
    registry.addModal<TfrmPerfil>();
}

} // namespace vetra::shell
