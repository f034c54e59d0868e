#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// The older laudo screen (043).
void registerOlderLaudoScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
