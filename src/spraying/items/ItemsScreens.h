#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The sprayed-house editor, opened by the bulletin header editor with the bulletin's key.
void registerItemsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
