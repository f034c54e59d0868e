/*
 * Registers the seven RIC report forms, TfrmRelIC20 to TfrmRelIC26, each as a modal screen in the
 * given registry; a new member of the family needs its header included and its own addModal line
 * here.
 */
#include "lab_intake/inquiry_reports/RicScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_intake/inquiry_reports/TfrmRelIC20.h"
#include "lab_intake/inquiry_reports/TfrmRelIC21.h"
#include "lab_intake/inquiry_reports/TfrmRelIC22.h"
#include "lab_intake/inquiry_reports/TfrmRelIC23.h"
#include "lab_intake/inquiry_reports/TfrmRelIC24.h"
#include "lab_intake/inquiry_reports/TfrmRelIC25.h"
#include "lab_intake/inquiry_reports/TfrmRelIC26.h"

namespace vetra::lab_intake {

void registerRicScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmRelIC20>();
    registry.addModal<TfrmRelIC21>();
    registry.addModal<TfrmRelIC22>();
    registry.addModal<TfrmRelIC23>();
    registry.addModal<TfrmRelIC24>();
    registry.addModal<TfrmRelIC25>();
    registry.addModal<TfrmRelIC26>();
}

} // namespace vetra::lab_intake
