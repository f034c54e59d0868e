#include "shell/ShellScreens.h"

#include "framework/ScreenRegistry.h"
#include "shell/startup/TFRMSobre.h"
#include "shell/staff/TfrmAssinaturaDigital.h"
#include "shell/staff/TfrmCurso.h"
#include "shell/staff/TfrmPesquisaUsuario.h"
#include "shell/staff/TfrmSelRelPrincipal.h"
#include "shell/catalogues/TfrmEmpresa.h"
#include "shell/startup/TfrmIdentUsu.h"
#include "shell/startup/TfrmModulos.h"
#include "shell/startup/TfrmUtilitarioSistema.h"
#include "shell/access/TfrmPerfil.h"
#include "shell/staff/TfrmTrocaSenha.h"
#include "shell/staff/TfrmUsuario.h"
#include "shell/catalogues/TfrmUsuarioCargo.h"
#include "shell/staff/TfrmUsuarioCurso.h"
#include "shell/staff/TfrmUsuarioVacina.h"
#include "shell/catalogues/TfrmUsuarioVinculo.h"
#include "shell/staff/TfrmVacina.h"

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
    // The module selection's utility window frees itself when it closes (and ends the run), so
    // it is made on the heap; exec() deletes it.
    registry.add(QString::fromLatin1(TfrmUtilitarioSistema::staticMetaObject.className()),
                 [](QWidget *parent, const ScreenRegistry::Prepare &prepare) {
                     auto *window = new TfrmUtilitarioSistema(parent);
                     if (prepare)
                         prepare(window);
                     window->exec();
                 });
    registry.addModal<TfrmUsuarioVinculo>();
    registry.addModal<TfrmUsuarioCargo>();
    // The staff search that other subsystems' screens open with a StaffPick.
    registry.addModal<TfrmPesquisaUsuario>();
    registry.addModal<TfrmEmpresa>();
    registry.addModal<TFRMSobre>();
    // The report dialog the menu opens with the Tag of a laboratory report (605).
    registry.addModal<TfrmSelRelPrincipal>();
    TfrmUsuario::setSignatureScreen(&TfrmAssinaturaDigital::showFor);
}

} // namespace vetra::shell
