#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The laboratory intake screens the main menu opens.
void registerLabIntakeScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
