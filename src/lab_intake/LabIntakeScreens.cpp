/*
 * Registers TfrmLoteExame as a modal screen in the registry the main menu opens screens from.
 */
#include "lab_intake/LabIntakeScreens.h"

#include "lab_intake/kits/TfrmLoteExame.h"
#include "framework/ScreenRegistry.h"

namespace vetra::lab_intake {

void registerLabIntakeScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmLoteExame>();
}

} // namespace vetra::lab_intake
