#pragma once
// A chart on a screen.

#include "platform/chart/ChartModel.h"

#include <QTransform>
#include <QWidget>

class QChart;
class QGraphicsView;

namespace vetra::chart {

// Shows a ChartModel; setModel() redraws it from scratch. To print what is shown, draw
// model() at the view's size with renderChart() or saveChart(). Qt Charts' view fills it, made by
// the chart module (ChartBackend.h).
class ChartView : public QWidget
{
    Q_OBJECT

public:
    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    void setModel(const ChartModel &model);
    const ChartModel &model() const { return m_model; }

    // The chart drawn, Qt Charts' own.
    QChart *chart() const;
    // The view's zoom, turn and shift of the drawing, and the area it is drawn in.
    void setTransform(const QTransform &transform);
    QTransform transform() const;
    QWidget *viewport() const;

private:
    ChartModel m_model;
    QGraphicsView *m_view;
};

} // namespace vetra::chart
