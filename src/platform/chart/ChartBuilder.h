#pragma once
// Turns a ChartModel into a Qt Charts chart.

#include "platform/chart/ChartModel.h"

#include <memory>

class QChart;

namespace vetra::chart {

// A new chart for model: bars with a category axis and a value axis starting at zero (or
// below, for negative values), or a pie of the first series. Legend at the bottom, numbers
// in the program's format, no animation, so it can be drawn at once without a widget.
std::unique_ptr<QChart> buildChart(const ChartModel &model);

} // namespace vetra::chart
