/*
 * Registers the category and incident catalogue screens as modal screens with the given screen
 * registry.
 */
#include "spraying/catalogues/CataloguesScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/catalogues/TfrmCategoriaBorrifacao.h"
#include "spraying/catalogues/TfrmIntercorrencia.h"

namespace vetra::spraying {

void registerCataloguesScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmCategoriaBorrifacao>();
    registry.addModal<TfrmIntercorrencia>();
}

} // namespace vetra::spraying
