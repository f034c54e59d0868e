#pragma once
// The private exam register (036) and the private laboratories (010).

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

void registerPrivateExamsScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
