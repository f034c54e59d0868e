/*
 * Registers the concluded-blocks screen as a modal screen.
 */
#include "larval/blocks/BlocksScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/blocks/TfrmQuartConcl.h"

namespace vetra::larval {

void registerBlocksScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmQuartConcl>();
}

} // namespace vetra::larval
