/*
 * Registers the month dialog of RCI-15 and the ZK74102 monthly sample report as modal screens.
 */
#include "lab_results/monthly/MonthlyScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/monthly/TfrmRelControleMensalAmostra.h"
#include "lab_results/monthly/TfrmSelRelMensal.h"

namespace vetra::lab_results {

void registerMonthlyScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmSelRelMensal>();
    registry.addModal<TfrmRelControleMensalAmostra>();
}

} // namespace vetra::lab_results
