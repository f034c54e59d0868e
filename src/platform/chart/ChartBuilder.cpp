/*
 * Passes the model and the program's locale to the chart module's build, and owns the chart it
 * returns.
 */
#include "platform/chart/ChartBuilder.h"

#include "platform/chart/ChartBackend.h"
#include "platform/ui/Formats.h"

#include <QChart>

namespace vetra::chart {

std::unique_ptr<QChart> buildChart(const ChartModel &model)
{
    return std::unique_ptr<QChart>(backend().build(model, ui::programLocale()));
}

} // namespace vetra::chart
