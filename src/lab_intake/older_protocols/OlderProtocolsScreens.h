#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The older protocol screens: the older district screen and the oldest generation.
void registerOlderProtocolsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
