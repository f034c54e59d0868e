#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// Result entry (041), opened modally for laboratory and central users.
void registerEntryScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
