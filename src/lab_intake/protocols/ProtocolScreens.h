#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The district protocol screen and the protocol administration.
void registerProtocolScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
