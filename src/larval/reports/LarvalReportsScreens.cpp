#include "larval/reports/LarvalReportsScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/reports/LarvalReportPreview.h"
#include "larval/reports/TfrmParam342.h"
#include "larval/reports/TfrmParam391.h"

namespace vetra::larval {

void registerLarvalReportsScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmParam342>();
    registry.addModal<TfrmParam391>();
    // The register listings that the menu opens at once: created, previewed and freed.
    registry.addModal<TFrmRela300>();
    registry.addModal<TFrmRela304>();
    registry.addModal<TfrmRela320>();
    registry.addModal<TFrmRela321>();
    registry.addModal<TFrmRela322>();
    registry.addModal<TFrmRela323>();
}

} // namespace vetra::larval
