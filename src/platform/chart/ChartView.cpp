#include "platform/chart/ChartView.h"

#include "platform/chart/ChartBuilder.h"

namespace vetra::chart {

ChartView::ChartView(QWidget *parent)
    : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setModel({});
}

ChartView::~ChartView() = default;

void ChartView::setModel(const ChartModel &model)
{
    m_model = model;
    QChart *previous = chart();
    setChart(buildChart(m_model).release());
    // setChart() gives the previous chart back to us.
    delete previous;
}

} // namespace vetra::chart
