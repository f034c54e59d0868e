#pragma once
// Every subsystem's screens into one registry: what the main menu opens them through. A new
// subsystem adds its registerScreens call here, and the program and the registry tests see it.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::app {

void registerAllScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::app
