#pragma once
// What the sample-quality chart draws: five series of percentages over the ten groups.

#include "lab_results/records/reports/SampleQuality.h"
#include "platform/chart/ChartModel.h"

#include <QStringList>

namespace vetra::lab_results {

// "Heterogenia" (red), "Mofada" (green), "Corrigida" (yellow), "Amostra Devolvida" (white) and
// "Digitado sem amostra" (blue): each group's count × 100 / its base (or / 1 without a base), the
// groups in order named by groupNames on the first series' points. No title, legend at the bottom.
vetra::chart::ChartModel sampleQualityChart(const SampleQualityTallies &tallies, const QStringList &groupNames,
                                            bool view3D);

} // namespace vetra::lab_results
