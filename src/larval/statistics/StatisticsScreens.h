#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The production statistics (631).
void registerStatisticsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
