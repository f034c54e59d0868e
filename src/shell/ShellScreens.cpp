#include "shell/ShellScreens.h"

#include "shell/ScreenRegistry.h"
#include "shell/TFRMSobre.h"
#include "shell/TfrmAssinaturaDigital.h"
#include "shell/TfrmCurso.h"
#include "shell/TfrmEmpresa.h"
#include "shell/TfrmIdentUsu.h"
#include "shell/TfrmModulos.h"
#include "shell/TfrmPerfil.h"
#include "shell/TfrmTrocaSenha.h"
#include "shell/TfrmUsuario.h"
#include "shell/TfrmUsuarioCargo.h"
#include "shell/TfrmUsuarioCurso.h"
#include "shell/TfrmUsuarioVacina.h"
#include "shell/TfrmUsuarioVinculo.h"
#include "shell/TfrmVacina.h"

namespace vetra::shell {

void registerShellScreens(ScreenRegistry &registry)
{
    registry.addModal<TfrmVacina>();
    registry.addModal<TfrmUsuario>();
    registry.addModal<TfrmPerfil>();
    registry.addModal<TfrmCurso>();
    registry.addModal<TfrmUsuarioVacina>();
    registry.addModal<TfrmUsuarioCurso>();
    registry.addModal<TfrmTrocaSenha>();
    registry.addModal<TfrmIdentUsu>();
    registry.addModal<TfrmModulos>();
    registry.addModal<TfrmUsuarioVinculo>();
    registry.addModal<TfrmUsuarioCargo>();
    registry.addModal<TfrmEmpresa>();
    registry.addModal<TFRMSobre>();
    TfrmUsuario::setSignatureScreen(&TfrmAssinaturaDigital::showFor);
}

} // namespace vetra::shell
