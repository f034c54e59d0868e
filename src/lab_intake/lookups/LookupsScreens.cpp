#include "lab_intake/lookups/LookupsScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/lookups/TfrmConsulta.h"
#include "lab_intake/lookups/TfrmVerAmostra.h"
#include "lab_intake/lookups/TfrmVerificaBoletim.h"

namespace vetra::lab_intake {

void registerLookupsScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmVerificaBoletim>();
    registry.addModal<TfrmConsulta>();
    // Opened by the older result screen, with its district and bulletin handed over.
    registry.addModal<TfrmVerAmostra>();
}

} // namespace vetra::lab_intake
