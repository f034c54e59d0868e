#pragma once
// The collar operation screens: release to teams and its undo, losses, returns and adjustments
// and their undo, and the split of large collars with its indices and undo.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::collars {

void registerOperationScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::collars
