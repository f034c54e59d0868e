/*
 * Adds the laboratory-only modal release screen, TfrmLabLiberaResultado, to the screen registry.
 */
#include "lab_results/release/ReleaseScreens.h"

#include "lab_results/LaboratoryModal.h"
#include "lab_results/release/TfrmLabLiberaResultado.h"

namespace vetra::lab_results {

void registerReleaseScreens(vetra::framework::ScreenRegistry &registry)
{
    addLaboratoryModal<TfrmLabLiberaResultado>(registry);
}

} // namespace vetra::lab_results
