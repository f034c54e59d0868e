#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// The laboratory report of a dog, opened with the keys its caller hands it, and the print log
// listing's dialog, for the laboratory and the central level.
void registerLaudoScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
