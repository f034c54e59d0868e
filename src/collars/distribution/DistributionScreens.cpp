/*
 * Registers the hub dialog with the screen registry as a modal screen, so it can be opened by its
 * class name.
 */
#include "collars/distribution/DistributionScreens.h"

#include "collars/distribution/TfrmDistribuicaoColeiraEquipe.h"
#include "framework/ScreenRegistry.h"

namespace vetra::collars {

void registerDistributionScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmDistribuicaoColeiraEquipe>();
}

} // namespace vetra::collars
