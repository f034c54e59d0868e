#pragma once
// The collar distribution hub and what it opens itself.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::collars {

void registerDistributionScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::collars
