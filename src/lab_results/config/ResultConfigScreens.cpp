/*
 * Puts the result configuration dialog in the registry as a modal screen, for the main menu to
 * open.
 */
#include "lab_results/config/ResultConfigScreens.h"

#include "lab_results/config/TfrmGerenciamentoResultado.h"
#include "framework/ScreenRegistry.h"

namespace vetra::lab_results {

void registerResultConfigScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmGerenciamentoResultado>();
}

} // namespace vetra::lab_results
