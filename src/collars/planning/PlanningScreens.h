#pragma once
// The dialogs of the batch-based team planning: returns, losses and the planning filter.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::collars {

void registerPlanningScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::collars
