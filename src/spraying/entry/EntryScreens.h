#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The one-screen spraying bulletin.
void registerEntryScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
