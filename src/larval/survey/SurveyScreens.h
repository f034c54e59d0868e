#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::larval {

// The larval-survey bulletin screens: header, inspected properties and exams.
void registerSurveyScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::larval
