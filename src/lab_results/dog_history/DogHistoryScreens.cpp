#include "lab_results/dog_history/DogHistoryScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/dog_history/TfrmHistoricoAnimal.h"

namespace vetra::lab_results {

void registerDogHistoryScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmHistoricoAnimal>();
}

} // namespace vetra::lab_results
