#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The laboratory result list.
void registerResultListScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
