/*
 * Registers the eight collar operation screens with the screen registry, each as a modal screen.
 * registerOperationScreens is the only entry point, and it takes the registry from its caller.
 */
#include "collars/operations/OperationScreens.h"

#include "collars/operations/TfrmColeiraEquipe.h"
#include "collars/operations/TfrmColeiraIndices.h"
#include "collars/operations/TfrmColeira_Ajuste.h"
#include "collars/operations/TfrmDesfazerOperacoes.h"
#include "collars/operations/TfrmExcluiLiberacaoEquipe.h"
#include "collars/operations/TfrmExcluirFracionamento.h"
#include "collars/operations/TfrmFracionarColeirasGrande.h"
#include "collars/operations/TfrmPerdaDevolucao.h"
#include "framework/ScreenRegistry.h"

namespace vetra::collars {

void registerOperationScreens(vetra::framework::ScreenRegistry &registry)
{
    // Each screen is registered by its type alone, so a new screen added here also needs its
    // header included above.
    registry.addModal<TfrmColeiraEquipe>();
    registry.addModal<TfrmExcluiLiberacaoEquipe>();
    registry.addModal<TfrmPerdaDevolucao>();
    registry.addModal<TfrmColeira_Ajuste>();
    registry.addModal<TfrmDesfazerOperacoes>();
    registry.addModal<TfrmFracionarColeirasGrande>();
    registry.addModal<TfrmColeiraIndices>();
    registry.addModal<TfrmExcluirFracionamento>();
}

} // namespace vetra::collars
