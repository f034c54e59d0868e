#include "spraying/older/OlderScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/older/TfrmBorrifacao.h"

namespace vetra::spraying {

void registerOlderScreens(vetra::framework::ScreenRegistry &registry)
{
    // Tag 46; the insecticide-operation tool bar's hidden "&Boletim Diário" button opens it.
    registry.addModal<TfrmBorrifacao>();
}

} // namespace vetra::spraying
