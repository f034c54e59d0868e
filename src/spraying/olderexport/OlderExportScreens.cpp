#include "spraying/olderexport/OlderExportScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/olderexport/TfrmExportacaoBorrifacao.h"

namespace vetra::spraying {

void registerOlderExportScreens(vetra::framework::ScreenRegistry &registry)
{
    // No menu entry: the older spraying search opens it and hands it its result
    // (OlderSearchResult) in the preparation step.
    registry.addModal<TfrmExportacaoBorrifacao>();
}

} // namespace vetra::spraying
