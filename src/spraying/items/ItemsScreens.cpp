/*
 * Registers the sprayed-house editor with the screen registry, to be opened as a modal screen.
 */
#include "spraying/items/ItemsScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/items/TfrmBorrifaItens.h"

namespace vetra::spraying {

void registerItemsScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmBorrifaItens>();
}

} // namespace vetra::spraying
