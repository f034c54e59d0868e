#include "registers/RegistersScreens.h"

#include "registers/TfrmDeposito.h"
#include "registers/TfrmINQCAN.h"
#include "registers/TfrmINQENTO.h"
#include "registers/TfrmOpeIns.h"
#include "registers/TfrmPESQ.h"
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
}

} // namespace vetra::registers
