/*
 * Registers the returned-samples, follow-up and euthanised-dog report previews with the registry
 * as modal screens.
 */
#include "lab_results/sample_reports/SampleReportsScreens.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/sample_reports/TfrmRelAmostrasDevolvidas.h"
#include "lab_results/sample_reports/TfrmRelPendenciaCanina.h"
#include "lab_results/sample_reports/TfrmRelacaoAnimalEutanasiado.h"

namespace vetra::lab_results {

void registerSampleReportsScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmRelAmostrasDevolvidas>();
    registry.addModal<TfrmRelPendenciaCanina>();
    registry.addModal<TfrmRelacaoAnimalEutanasiado>();
}

} // namespace vetra::lab_results
