#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// The reports of the sample dialog's Tags 100, 1 and 7, opened by class name with its filter.
void registerSampleReportsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
