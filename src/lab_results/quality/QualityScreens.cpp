/*
 * Registers the sample-quality chart with the screen registry as a modal screen.
 */
#include "lab_results/quality/QualityScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/quality/TfrmGraficoQualidadeAmostra.h"

namespace vetra::lab_results {

void registerQualityScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmGraficoQualidadeAmostra>();
}

} // namespace vetra::lab_results
