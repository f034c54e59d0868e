/*
 * Registers the register-code picker and the sprayed-house search as modal screens in the given
 * registry.
 */
#include "spraying/picker/PickerScreens.h"

#include "framework/ScreenRegistry.h"
#include "spraying/picker/TfrmCadastroBorrifacao2Pesq.h"
#include "spraying/picker/TfrmCadastroBorrifacao2PesqCodigo.h"

namespace vetra::spraying {

void registerPickerScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmCadastroBorrifacao2PesqCodigo>();
    registry.addModal<TfrmCadastroBorrifacao2Pesq>();
}

} // namespace vetra::spraying
