/*
 * Registers the four animal-control-centre dialogs as modal screens with the screen registry,
 * which is how they are opened.
 */
#include "lab_results/control_centre/CczScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/control_centre/TfrmBoletimDiarioCCZ.h"
#include "lab_results/control_centre/TfrmCCZEntregaCao.h"
#include "lab_results/control_centre/TfrmEmConstrucao.h"
#include "lab_results/control_centre/TfrmTriagem.h"

namespace vetra::lab_results {

void registerCczScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmBoletimDiarioCCZ>();
    registry.addModal<TfrmTriagem>();
    registry.addModal<TfrmCCZEntregaCao>();
    registry.addModal<TfrmEmConstrucao>();
}

} // namespace vetra::lab_results
