/*
 * Registers TfrmEnvelopes with the screen registry as a modal screen.
 */
#include "lab_intake/sheets/SheetsScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/sheets/TfrmEnvelopes.h"

namespace vetra::lab_intake {

void registerSheetsScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmEnvelopes>();
}

} // namespace vetra::lab_intake
