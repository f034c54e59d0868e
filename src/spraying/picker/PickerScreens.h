#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The register-code picker and the sprayed-house search of the one-screen bulletin.
void registerPickerScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
