#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The laboratory's reception and its laboratory-code administration.
void registerReceptionScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
