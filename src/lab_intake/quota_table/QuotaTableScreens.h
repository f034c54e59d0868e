#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The monthly quota table, opened by its class name.
void registerQuotaTableScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
