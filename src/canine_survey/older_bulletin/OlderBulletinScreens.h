#pragma once
// The older daily bulletin screen, registered by class name; no installed menu entry opens it.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::canine_survey {

void registerOlderBulletinScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::canine_survey
