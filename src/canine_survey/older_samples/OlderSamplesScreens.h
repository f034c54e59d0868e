#pragma once
// The older sample screen, registered by class name.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::canine_survey {

void registerOlderSamplesScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::canine_survey
