#include "lab_results/dog_history/DogHistoryScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/dog_history/TfrmHistoricoAnimal.h"
#include "lab_results/dog_history/TfrmLaudoPositivo.h"

namespace vetra::lab_results {

void registerDogHistoryScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmHistoricoAnimal>();
    // No menu entry opens the older history screen; it is reached by its class name.
    registry.addModal<TfrmLaudoPositivo>();
}

} // namespace vetra::lab_results
