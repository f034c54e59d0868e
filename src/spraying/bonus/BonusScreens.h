#pragma once
// The agents' bonus screens of the spraying subsystem.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

void registerBonusScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
