/*
 * Declares the hook that registers the older spraying export screen with a screen registry.
 */
#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

void registerOlderExportScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
