#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The treatment bulletin header (027) and its treated places (028).
void registerTreatmentScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
