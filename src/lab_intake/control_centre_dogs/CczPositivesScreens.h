#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The list of positive dogs from the animal-control centre.
void registerCczPositivesScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
