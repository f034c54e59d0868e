#include "larval/treatment/TreatmentScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/treatment/TfrmAtvcmptra.h"
#include "larval/treatment/TfrmIdentTrat.h"

namespace vetra::larval {

void registerTreatmentScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmIdentTrat>();
    // Opened by the header's "Ativ. Campo" and by its own menu entry.
    registry.addModal<TfrmAtvcmptra>();
}

} // namespace vetra::larval
