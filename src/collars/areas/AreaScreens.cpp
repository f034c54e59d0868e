/*
 * Adds both collar area registers, census-with-collar and collar exchange, to the screen registry
 * through addModal.
 */
#include "collars/areas/AreaScreens.h"

#include "collars/areas/TfrmCensitarioColeira.h"
#include "collars/areas/TfrmTrocaColeira.h"
#include "framework/ScreenRegistry.h"

namespace vetra::collars {

void registerAreaScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmCensitarioColeira>();
    registry.addModal<TfrmTrocaColeira>();
}

} // namespace vetra::collars
