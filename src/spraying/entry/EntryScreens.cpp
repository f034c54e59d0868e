/*
 * Registers the one-screen spraying bulletin with the screen registry as a modal screen.
 */
#include "spraying/entry/EntryScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/entry/TfrmCadastroBorrifacao2.h"

namespace vetra::spraying {

void registerEntryScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmCadastroBorrifacao2>();
}

} // namespace vetra::spraying
