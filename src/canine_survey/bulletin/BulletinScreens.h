#pragma once
// The screens of the canine survey's bulletins, registered by class name.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::canine_survey {

void registerBulletinScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::canine_survey
