#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::spraying {

// The typist productivity selection (551), which previews its report.
void registerProductivityScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::spraying
