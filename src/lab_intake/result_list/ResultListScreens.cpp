/*
 * Registers the laboratory result-list selection form as a modal screen.
 */
#include "lab_intake/result_list/ResultListScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/result_list/TfrmSelRelLab.h"

namespace vetra::lab_intake {

void registerResultListScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmSelRelLab>();
}

} // namespace vetra::lab_intake
