#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// The dog history (035), opened modally for districts and the central level alike, and the
// older positive-dog history screen.
void registerDogHistoryScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
