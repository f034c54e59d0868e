#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// The animal-control centre's layouts: no menu entry opens them, the registry does.
void registerCczScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
