/*
 * Registers the 043 laudo screen with the screen registry as a modal screen.
 */
#include "lab_results/older_laudo/OlderLaudoScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/older_laudo/TfrmLaudo.h"

namespace vetra::lab_results {

void registerOlderLaudoScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmLaudo>();
}

} // namespace vetra::lab_results
