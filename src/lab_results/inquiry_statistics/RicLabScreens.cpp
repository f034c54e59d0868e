#include "lab_results/inquiry_statistics/RicLabScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/inquiry_statistics/TfrmSelRIC_Principal.h"

namespace vetra::lab_results {

void registerRicLabScreens(vetra::framework::ScreenRegistry &registry)
{
    // Opened with the Tag of its report (3, 4, 51, 52), which also gives its caption.
    registry.addModal<TfrmSelRIC_Principal>();
}

} // namespace vetra::lab_results
