/*
 * Registers the production table export screen as a modal screen with the screen registry.
 */
#include "larval/export/ExportScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/export/TfrmExpTab.h"

namespace vetra::larval {

void registerExportScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmExpTab>();
}

} // namespace vetra::larval
