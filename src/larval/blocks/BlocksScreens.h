#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The register of concluded blocks (048).
void registerBlocksScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
