/*
 * Registers the four CCZ screens as plain modal screens. Unlike addLaboratoryModal, these calls
 * check nothing about the user's laboratory access before a screen is built.
 */
#include "lab_results/ccz/CczScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/ccz/TfrmBoletimDiarioCCZ.h"
#include "lab_results/ccz/TfrmCCZEntregaCao.h"
#include "lab_results/ccz/TfrmEmConstrucao.h"
#include "lab_results/ccz/TfrmTriagem.h"

namespace vetra::lab_results {

void registerCczScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmBoletimDiarioCCZ>();
    registry.addModal<TfrmTriagem>();
    registry.addModal<TfrmCCZEntregaCao>();
    registry.addModal<TfrmEmConstrucao>();
}

} // namespace vetra::lab_results
