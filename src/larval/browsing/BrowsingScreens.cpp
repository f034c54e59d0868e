/*
 * Registers the two bulletin browsing screens as modal screens.
 */
#include "larval/browsing/BrowsingScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/browsing/TfrmConsBol400.h"
#include "larval/browsing/TfrmConsBol401.h"

namespace vetra::larval {

void registerBrowsingScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmConsBol400>();
    registry.addModal<TfrmConsBol401>();
}

} // namespace vetra::larval
