#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// The older result entry: no menu entry opens it, the registry does, for the laboratory only.
void registerOlderEntryScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
