#include "registers/RegistersScreens.h"

#include "registers/TfrmAmostral.h"
#include "registers/TfrmAreaAbrang.h"
#include "registers/TfrmAuxSanitario.h"
#include "registers/TfrmCadastroQuadra.h"
#include "registers/TfrmCensitario.h"
#include "registers/TfrmDeposito.h"
#include "registers/TfrmDistrito.h"
#include "registers/TfrmExportaDBF.h"
#include "registers/TfrmINQCAN.h"
#include "registers/TfrmINQENTO.h"
#include "registers/TfrmMigraDados.h"
#include "registers/TfrmOpeIns.h"
#include "registers/TfrmPESQ.h"
#include "registers/TfrmPesquisaLogradouro.h"
#include "registers/TfrmSemEpid.h"
#include "registers/TfrmTipoLogradouro.h"
#include "registers/TfrmTipoZoo.h"
#include "registers/TfrmTratamento.h"
#include "shell/ScreenRegistry.h"

namespace vetra::registers {

void registerScreens(vetra::shell::ScreenRegistry &registry)
{
    registry.addModal<TfrmTipoZoo>();
    registry.addModal<TfrmDeposito>();
    registry.addModal<TfrmPESQ>();
    registry.addModal<TfrmTratamento>();
    registry.addModal<TfrmINQCAN>();
    registry.addModal<TfrmOpeIns>();
    registry.addModal<TfrmINQENTO>();
    registry.addModal<TfrmDistrito>();
    registry.addModal<TfrmAreaAbrang>();
    registry.addModal<TfrmSemEpid>();
    registry.addModal<TfrmAuxSanitario>();
    registry.addModal<TfrmCadastroQuadra>();
    registry.addModal<TfrmMigraDados>();
    registry.addModal<TfrmCensitario>();
    registry.addModal<TfrmAmostral>();
    registry.addModal<TfrmExportaDBF>();
    registry.addModal<TfrmTipoLogradouro>();
    registry.addModal<TfrmPesquisaLogradouro>();
}

} // namespace vetra::registers
