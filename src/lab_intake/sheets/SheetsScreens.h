#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The result sheets by bulletin or protocol.
void registerSheetsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
