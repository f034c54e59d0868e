#include "canine_survey/search/SearchScreens.h"

#include "canine_survey/search/TfrmMultiplosCodigoCategoria.h"
#include "canine_survey/search/TfrmPesquisaGeral_4.h"
#include "framework/ScreenRegistry.h"

namespace vetra::canine_survey {

void registerSearchScreens(vetra::framework::ScreenRegistry &registry)
{
    // Menu entry 034; a consultation, so no rights gate any of its actions.
    registry.addModal<TfrmPesquisaGeral_4>();
    // Opened by the search with a CategoryCodeChoice.
    registry.addModal<TfrmMultiplosCodigoCategoria>();
}

} // namespace vetra::canine_survey
