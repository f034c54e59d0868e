/*
 * Declares the registration of the older spraying bulletin screens.
 */
#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

void registerOlderScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
