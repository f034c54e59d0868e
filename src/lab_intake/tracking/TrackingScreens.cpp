/*
 * Registers the sample tracking screen with the registry as a modal screen.
 */
#include "lab_intake/tracking/TrackingScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/tracking/TfrmLabMovimentacaoAmostra.h"

namespace vetra::lab_intake {

void registerTrackingScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmLabMovimentacaoAmostra>();
}

} // namespace vetra::lab_intake
