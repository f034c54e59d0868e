#include "larval/survey/SurveyScreens.h"

#include "framework/ScreenRegistry.h"
#include "larval/survey/TfrmDadospesq.h"

namespace vetra::larval {

void registerSurveyScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmDadospesq>();
}

} // namespace vetra::larval
