/*
 * Registers the spraying search screen with the registry as a modal screen, added by its class.
 */
#include "spraying/search/SearchScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/search/TfrmBirrifacaoPesquisa3.h"

namespace vetra::spraying {

void registerSearchScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmBirrifacaoPesquisa3>();
}

} // namespace vetra::spraying
