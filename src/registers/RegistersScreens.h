#pragma once
// The screens of the territory and campaign registers, by form number.

namespace vetra::shell {
class ScreenRegistry;
}

namespace vetra::registers {

void registerScreens(vetra::shell::ScreenRegistry &registry);

} // namespace vetra::registers
