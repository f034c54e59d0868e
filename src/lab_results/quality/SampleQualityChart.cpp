/*
 * Turns the sample-quality tallies into a bar-chart model. There is one series per quality class,
 * each read from every group through a member pointer, and one point per group.
 */
#include "lab_results/quality/SampleQualityChart.h"

namespace vetra::lab_results {

vetra::chart::ChartModel sampleQualityChart(const SampleQualityTallies &tallies, const QStringList &groupNames,
                                            bool view3D)
{
    using Count = qint64 SampleQualityGroup::*;
    // Each row pairs a class's title and colour with a pointer to its count in SampleQualityGroup,
    // so adding a class is one more row here.
    const struct
    {
        const char *title;
        QColor color;
        Count count;
    } series[] = {
        {"Heterogenia", QColor(Qt::red), &SampleQualityGroup::heterogeneous},
        {"Mofada", QColor(0, 128, 0), &SampleQualityGroup::mouldy},
        {"Corrigida", QColor(Qt::yellow), &SampleQualityGroup::corrected},
        {"Amostra Devolvida", QColor(Qt::white), &SampleQualityGroup::returned},
        {"Digitado sem amostra", QColor(Qt::blue), &SampleQualityGroup::withoutSample},
    };

    vetra::chart::ChartModel model;
    model.kind = vetra::chart::ChartKind::Bar;
    model.legendVisible = true;
    model.view3D = view3D;
    bool first = true;
    for (const auto &s : series) {
        vetra::chart::ChartSeries out;
        out.name = QString::fromUtf8(s.title);
        out.color = s.color;
        for (int g = 0; g < sampleQualityGroupCount; ++g) {
            const SampleQualityGroup &group = tallies.groups[g];
            // Only the first series carries the group names as point labels. groupNames.value
            // gives an empty label when the list is shorter than the group count. For example, 3
            // mouldy samples on a base of 60 plot as 3 × 100 / 60 = 5.
            out.points.append({sampleQualityShare(group.*s.count, group.base), first ? groupNames.value(g) : QString(), {}});
        }
        model.series.append(out);
        first = false;
    }
    return model;
}

} // namespace vetra::lab_results
