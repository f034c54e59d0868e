#pragma once
// The canine-inquiry statistics of the laboratory: their selection dialog.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

void registerRicLabScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
