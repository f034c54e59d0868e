/*
 * Registers the three reception screens with the given registry as modal screens, so the registry
 * can open them for the rest of the program.
 */
#include "lab_intake/reception/ReceptionScreens.h"

#include "lab_intake/reception/TfrmExcluiCodLab.h"
#include "lab_intake/reception/TfrmcodKolva.h"
#include "lab_intake/reception/TfrmcodkolvaAdm.h"
#include "framework/ScreenRegistry.h"

namespace vetra::lab_intake {

void registerReceptionScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmcodKolva>();
    registry.addModal<TfrmcodkolvaAdm>();
    registry.addModal<TfrmExcluiCodLab>();
}

} // namespace vetra::lab_intake
