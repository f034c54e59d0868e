#include "lab_intake/protocols/ProtocolScreens.h"

#include "lab_intake/protocols/TfrmDistritoProtocolo2.h"
#include "lab_intake/protocols/TfrmProtolocoAdm.h"
#include "framework/ScreenRegistry.h"

namespace vetra::lab_intake {

void registerProtocolScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmDistritoProtocolo2>();
    // Also opened by the older protocol screens.
    registry.addModal<TfrmProtolocoAdm>();
}

} // namespace vetra::lab_intake
