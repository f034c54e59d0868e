#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The bulletin browsing screens (087, 088).
void registerBrowsingScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
