#pragma once
// The sample-quality chart, opened from the menu's "119 - &Qualidade da Amostra".

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

void registerQualityScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
