#pragma once
// The screens of the canine-survey search, registered by class name.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::canine_survey {

void registerSearchScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::canine_survey
