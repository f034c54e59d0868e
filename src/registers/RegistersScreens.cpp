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
    registry.addModal<TfrmTipoZoo>(TfrmTipoZoo::formTag);
    registry.addModal<TfrmDeposito>(TfrmDeposito::formTag);
    registry.addModal<TfrmPESQ>(TfrmPESQ::formTag);
    registry.addModal<TfrmTratamento>(TfrmTratamento::formTag);
    registry.addModal<TfrmINQCAN>(TfrmINQCAN::formTag);
    registry.addModal<TfrmOpeIns>(TfrmOpeIns::formTag);
    registry.addModal<TfrmINQENTO>(TfrmINQENTO::formTag);
}

} // namespace vetra::registers
