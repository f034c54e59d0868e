#include "shell/ShellScreens.h"

#include "shell/ScreenRegistry.h"
#include "shell/TfrmPerfil.h"
#include "shell/TfrmUsuario.h"
#include "shell/TfrmVacina.h"

namespace vetra::shell {

void registerShellScreens(ScreenRegistry &registry)
{
    registry.addModal<TfrmVacina>(TfrmVacina::formTag);
    registry.addModal<TfrmUsuario>(TfrmUsuario::formTag);
    registry.addModal<TfrmPerfil>(TfrmPerfil::formTag);
}

} // namespace vetra::shell
