#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The numbered larval reports' parameter dialogs and the reports the menu opens at once.
void registerLarvalReportsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
