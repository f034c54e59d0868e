#pragma once
// The human-case screens of the canine survey, by class name.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::canine_survey {

void registerHumanCaseScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::canine_survey
