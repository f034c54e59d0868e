/*
 * Makes TfrmCotas available through the screen registry as a modal screen.
 */
#include "lab_intake/quota_table/QuotaTableScreens.h"

#include "lab_intake/quota_table/TfrmCotas.h"
#include "framework/ScreenRegistry.h"

namespace vetra::lab_intake {

void registerQuotaTableScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmCotas>();
}

} // namespace vetra::lab_intake
