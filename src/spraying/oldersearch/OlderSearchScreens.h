#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The older spraying search and the address-activity report it opens.
void registerOlderSearchScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
