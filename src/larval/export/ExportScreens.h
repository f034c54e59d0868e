#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The production table export (049).
void registerExportScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
