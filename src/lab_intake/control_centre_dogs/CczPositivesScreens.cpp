/*
 * Registers TfrmAnimalOriundoCCZ_2 with the given registry as a modal screen, so the menu can open
 * it.
 */
#include "lab_intake/control_centre_dogs/CczPositivesScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/control_centre_dogs/TfrmAnimalOriundoCCZ_2.h"

namespace vetra::lab_intake {

void registerCczPositivesScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmAnimalOriundoCCZ_2>();
}

} // namespace vetra::lab_intake
