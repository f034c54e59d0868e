#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The bulletin header editor (506) and the daily bulletin report it prints.
void registerBulletinScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
