/*
 * Registers the typist productivity selection as a modal screen.
 */
#include "spraying/productivity/ProductivityScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/productivity/TfrmSelBorGeral.h"

namespace vetra::spraying {

void registerProductivityScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmSelBorGeral>();
}

} // namespace vetra::spraying
