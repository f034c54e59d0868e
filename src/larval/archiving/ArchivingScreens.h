#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The archiving of finished campaigns (089, 090, 091).
void registerArchivingScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
