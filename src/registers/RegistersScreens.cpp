#include "registers/RegistersScreens.h"

#include "registers/territory/TfrmAmostral.h"
#include "registers/territory/TfrmAreaAbrang.h"
#include "registers/staff/TfrmAuxSanitario.h"
#include "registers/territory/TfrmCadastroQuadra.h"
#include "registers/territory/TfrmCensitario.h"
#include "registers/campaigns/TfrmDeposito.h"
#include "registers/territory/TfrmDistrito.h"
#include "registers/territory/TfrmExportaDBF.h"
#include "registers/campaigns/TfrmINQCAN.h"
#include "registers/campaigns/TfrmINQENTO.h"
#include "registers/territory/TfrmMigraDados.h"
#include "registers/campaigns/TfrmOpeIns.h"
#include "registers/campaigns/TfrmPESQ.h"
#include "registers/streets/TfrmCadLograd.h"
#include "registers/streets/TfrmCadLograd_Herdado.h"
#include "registers/streets/TfrmMenssagem.h"
#include "registers/streets/TfrmPesquisaLograd.h"
#include "registers/streets/TfrmPesquisaLograd2.h"
#include "registers/streets/TfrmPesquisaLogradouro.h"
#include "registers/streets/TfrmPesquisalogradpadrao.h"
#include "registers/streets/TfrmRelacaoLograd.h"
#include "registers/territory/TfrmSemEpid.h"
#include "registers/streets/TfrmTipoLogradouro.h"
#include "registers/campaigns/TfrmTipoZoo.h"
#include "registers/campaigns/TfrmTratamento.h"
#include "framework/ScreenRegistry.h"

namespace vetra::registers {

void registerScreens(vetra::framework::ScreenRegistry &registry)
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
    // The street dialogs that address screens of other subsystems open: the search with a
    // StreetSearch, the auxiliary register with an AuxiliaryStreetChoice, the street-missing box
    // answering through its exec result.
    registry.addModal<TfrmPesquisaLograd2>();
    registry.addModal<TfrmCadLograd>();
    // The auxiliary register as the older private exam screen opens it, with an AuxiliaryStreetChoice.
    registry.addModal<TfrmCadLograd_Herdado>();
    registry.addModal<TfrmMenssagem>();
    // The block street search with a BlockStreetSearch, the street list with a StreetList.
    registry.addModal<TfrmPesquisaLograd>();
    registry.addModal<TfrmPesquisalogradpadrao>();
    registry.addModal<TfrmRelacaoLograd>();
}

} // namespace vetra::registers
