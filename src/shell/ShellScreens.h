#pragma once
// The shell's register screens, by form number, for the main menu.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::shell {

using vetra::framework::ScreenRegistry;

// 008 vaccines, 602 users.
void registerShellScreens(ScreenRegistry &registry);

} // namespace vetra::shell
