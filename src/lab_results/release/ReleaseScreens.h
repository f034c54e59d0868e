#pragma once
// The release of results in the screen registry.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_results {

// TfrmLabLiberaResultado (form 42), for laboratory and central users only.
void registerReleaseScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_results
