/*
 * Adds the bulletin printing screen to the registry as a modal screen.
 */
#include "canine_survey/printing/PrintingScreens.h"

#include "canine_survey/printing/TfrmBoletins.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerPrintingScreens(vetra::framework::ScreenRegistry &registry)
{
    // Menu entry 086.
    registry.addModal<TfrmBoletins>();
}

} // namespace vetra::canine_survey
