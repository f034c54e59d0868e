#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The sample-control charts by district.
void registerSampleControlScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
