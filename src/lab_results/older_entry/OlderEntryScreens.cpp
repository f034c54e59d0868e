/*
 * Registers TfrmResultado, the one screen of the older result entry, with the registry as a
 * laboratory modal.
 */
#include "lab_results/older_entry/OlderEntryScreens.h"

#include "lab_results/LaboratoryModal.h"
#include "lab_results/older_entry/TfrmResultado.h"

namespace vetra::lab_results {

void registerOlderEntryScreens(vetra::framework::ScreenRegistry &registry)
{
    addLaboratoryModal<TfrmResultado>(registry);
}

} // namespace vetra::lab_results
