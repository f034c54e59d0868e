/*
 * Registers the monthly sheet export as a modal screen.
 */
#include "lab_results/export/ExportScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/export/TfrmExportaDadosKOLVA.h"

namespace vetra::lab_results {

void registerExportScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmExportaDadosKOLVA>();
}

} // namespace vetra::lab_results
