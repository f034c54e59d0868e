#include "lab_results/laudo/LaudoScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/LaboratoryModal.h"
#include "lab_results/laudo/TfrmLaudoLaboratorio.h"
#include "lab_results/laudo/TfrmSelRelMonitoraImpLaudoLV.h"

namespace vetra::lab_results {

void registerLaudoScreens(vetra::framework::ScreenRegistry &registry)
{
    // District users print their released samples through the canine search: no laboratory gate.
    registry.addModal<TfrmLaudoLaboratorio>();
    addLaboratoryModal<TfrmSelRelMonitoraImpLaudoLV>(registry);
}

} // namespace vetra::lab_results
