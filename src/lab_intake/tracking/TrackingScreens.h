#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The sample tracking screen.
void registerTrackingScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
