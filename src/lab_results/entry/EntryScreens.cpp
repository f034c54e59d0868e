/*
 * Registers the result entry screen TfrmResultadoKolv with the screen registry through
 * addLaboratoryModal.
 */
#include "lab_results/entry/EntryScreens.h"

#include "lab_results/LaboratoryModal.h"
#include "lab_results/entry/TfrmResultadoKolv.h"

namespace vetra::lab_results {

void registerEntryScreens(vetra::framework::ScreenRegistry &registry)
{
    addLaboratoryModal<TfrmResultadoKolv>(registry);
}

} // namespace vetra::lab_results
