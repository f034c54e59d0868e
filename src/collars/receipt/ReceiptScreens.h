#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::collars {

// The district's receipt of collars and its donation to another district, opened from the hub.
void registerReceiptScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::collars
