#pragma once
// The incident (637) and spraying-category (505) registers.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

void registerCataloguesScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
