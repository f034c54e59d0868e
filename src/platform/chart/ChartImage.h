#pragma once
// Charts drawn into images without any widget (for printing through a report).

#include "platform/chart/ChartModel.h"

#include <QImage>
#include <QSize>

namespace vetra::chart {

// The chart of model drawn on white at size pixels.
QImage renderChart(const ChartModel &model, const QSize &size);

// renderChart() written to fileName, in the format its suffix names (".bmp", ".png", any
// case), whole or not at all (os::WholeFile). Answers false when the file cannot be written.
[[nodiscard]] bool saveChart(const ChartModel &model, const QSize &size, const QString &fileName);

} // namespace vetra::chart
