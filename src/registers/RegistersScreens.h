#pragma once
// The screens of the territory and campaign registers, by form number.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::registers {

void registerScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::registers
