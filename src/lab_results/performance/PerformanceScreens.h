#pragma once
// The performance charts: the inquiry's (630) and the older monthly charts, which no menu entry
// opens but the registry does by class name.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

void registerPerformanceScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
