#pragma once
// The bulletin printing screens of the canine survey, registered by class name.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::canine_survey {

void registerPrintingScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::canine_survey
