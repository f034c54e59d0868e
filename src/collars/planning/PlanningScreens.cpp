#include "collars/planning/PlanningScreens.h"

#include "collars/planning/TfrmColeirasDevolucao.h"
#include "collars/planning/TfrmColeirasPerdas.h"
#include "collars/planning/TfrmFiltro.h"
#include "framework/ScreenRegistry.h"

namespace vetra::collars {

void registerPlanningScreens(vetra::framework::ScreenRegistry &registry)
{
    // Opened by the hub's hidden planning page with a PlanningTeam.
    registry.addModal<TfrmColeirasDevolucao>();
    registry.addModal<TfrmColeirasPerdas>();
    registry.addModal<TfrmFiltro>();
}

} // namespace vetra::collars
