#pragma once
// The census-with-collar (642) and collar-exchange (643) area registers.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::collars {

void registerAreaScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::collars
