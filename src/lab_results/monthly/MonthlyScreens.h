#pragma once
// The laboratory's monthly controls: the month dialog of RCI-15 and the ZK74102 report.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

void registerMonthlyScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
