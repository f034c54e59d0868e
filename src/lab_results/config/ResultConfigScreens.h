#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// The result configuration screen the main menu opens.
void registerResultConfigScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
