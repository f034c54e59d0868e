/*
 * Registers the district's receipt screen and its donation-to-another-district screen, both as
 * modal screens in the given registry.
 */
#include "collars/receipt/ReceiptScreens.h"

#include "collars/receipt/TfrmColeirasRecebeDistrito.h"
#include "collars/receipt/TfrmDoarParaOutroDistrito.h"
#include "framework/ScreenRegistry.h"

namespace vetra::collars {

void registerReceiptScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmColeirasRecebeDistrito>();
    registry.addModal<TfrmDoarParaOutroDistrito>();
}

} // namespace vetra::collars
