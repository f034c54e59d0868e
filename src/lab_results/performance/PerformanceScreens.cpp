/*
 * Registers the two performance chart screens as modals, so the registry can open them by class.
 */
#include "lab_results/performance/PerformanceScreens.h"

#include "lab_results/performance/TfrmGraficoDesempenho.h"
#include "lab_results/performance/TfrmGraficos.h"
#include "framework/ScreenRegistry.h"

namespace vetra::lab_results {

void registerPerformanceScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmGraficoDesempenho>();
    registry.addModal<TfrmGraficos>();
}

} // namespace vetra::lab_results
