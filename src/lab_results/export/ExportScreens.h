#pragma once
// The laboratory's monthly sheet export.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

void registerExportScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
