#pragma once
// A chart on a screen.

#include "platform/chart/ChartModel.h"

#include <QChartView>

namespace vetra::chart {

// Shows a ChartModel; setModel() redraws it from scratch. To print what is shown, draw
// model() at the view's size with renderChart() or saveChart().
class ChartView : public QChartView
{
    Q_OBJECT

public:
    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    void setModel(const ChartModel &model);
    const ChartModel &model() const { return m_model; }

private:
    ChartModel m_model;
};

} // namespace vetra::chart
