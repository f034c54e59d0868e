#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The bulletin and sample look-ups.
void registerLookupsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
