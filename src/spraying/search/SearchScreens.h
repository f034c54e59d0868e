#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The spraying search (507) with its export and data dictionary.
void registerSearchScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
