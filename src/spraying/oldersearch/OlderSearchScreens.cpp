/*
 * Adds the older spraying search and the address-activity report to the registry as modal screens,
 * which are later opened by name.
 */
#include "spraying/oldersearch/OlderSearchScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/oldersearch/TfrmBorrifacaoPesquisa.h"
#include "spraying/oldersearch/TfrmRelAtividadeEnd.h"

namespace vetra::spraying {

void registerOlderSearchScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmBorrifacaoPesquisa>();
    registry.addModal<TfrmRelAtividadeEnd>();
}

} // namespace vetra::spraying
