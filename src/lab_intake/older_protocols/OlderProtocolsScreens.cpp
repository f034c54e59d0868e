#include "lab_intake/older_protocols/OlderProtocolsScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/older_protocols/TfrmDistritoProtocolo.h"
#include "lab_intake/older_protocols/Tfrmprotocolo.h"

namespace vetra::lab_intake {

void registerOlderProtocolsScreens(vetra::framework::ScreenRegistry &registry)
{
    // Opened by the older bulletin screen.
    registry.addModal<TfrmDistritoProtocolo>();
    // Its only opener, a button of the main menu, stays hidden.
    registry.addModal<Tfrmprotocolo>();
}

} // namespace vetra::lab_intake
