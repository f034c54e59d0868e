/*
 * Registers the production statistics screen with the given registry as a modal screen.
 */
#include "larval/statistics/StatisticsScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/statistics/TfrmESTAT_PROD.h"

namespace vetra::larval {

void registerStatisticsScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmESTAT_PROD>();
}

} // namespace vetra::larval
