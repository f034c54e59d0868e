/*
 * Registers the human-case screens with the screen registry; TfrmRaio is added as a modal screen.
 */
#include "canine_survey/human_cases/HumanCaseScreens.h"

#include "canine_survey/human_cases/TfrmRaio.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerHumanCaseScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmRaio>();
}

} // namespace vetra::canine_survey
