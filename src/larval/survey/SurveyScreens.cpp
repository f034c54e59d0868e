/*
 * Registers the three larval-survey bulletin screens as modal screens: the bulletin header, its
 * inspected properties and their exam results.
 */
#include "larval/survey/SurveyScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/survey/TfrmAtvcmppsc.h"
#include "larval/survey/TfrmDadospesq.h"
#include "larval/survey/TfrmPsqexm.h"

namespace vetra::larval {

void registerSurveyScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmDadospesq>();
    registry.addModal<TfrmAtvcmppsc>();
    registry.addModal<TfrmPsqexm>();
}

} // namespace vetra::larval
