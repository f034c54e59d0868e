#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::collars {

// The batch register (form 640), for users of the central level only.
void registerBatchScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::collars
