#pragma once
// The laboratory's RIC reports, opened by class name from the quota screens.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

void registerRicScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
