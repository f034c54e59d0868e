#pragma once
// A screen that reads figures and draws them with the platform chart: its chart views, each
// with the "3D" box that redraws it flat or deep with the same figures, and the chart printed as
// the user sees it: drawn at its on-screen size across a report page, or written as a picture
// into the program's Bin folder for a report form to read back.

#include "platform/ui/Screen.h"

#include <QHash>
#include <QImage>
#include <QList>

class QCheckBox;
class QGroupBox;

namespace vetra::chart {
struct ChartModel;
class ChartView;
}

namespace vetra::framework {

class ChartScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit ChartScreen(QWidget *parent = nullptr);
    ~ChartScreen() override;

    // The screen's charts, in the order they were made.
    const QList<vetra::chart::ChartView *> &charts() const { return m_charts; }
    // The "3D" box of chart; nullptr when it has none.
    QCheckBox *threeDBox(const vetra::chart::ChartView *chart) const { return m_boxes.value(chart); }

protected:
    // A chart view showing model, never smaller than minimum.
    vetra::chart::ChartView *makeChart(const QString &objectName, const vetra::chart::ChartModel &model,
                                       const QSize &minimum);
    // The "3D" box of chart, ticked or not; it leaves the chart's own view as it is until clicked.
    QCheckBox *make3DBox(const QString &objectName, vetra::chart::ChartView *chart, bool checked);
    // "Controle Gráficos" on parent: sliders named names, in the order zoom, horizontal, vertical,
    // rotation, elevation. Zoom (in hundredths) and the two offsets (a share of the view's size)
    // move chart's drawing; rotation and elevation are kept for the 3-D view, the bars do not turn.
    QGroupBox *makeViewControls(vetra::chart::ChartView *chart, const QStringList &names, QWidget *parent);
    // chart without its figures (title and axes kept) while new ones are read.
    static void clearFigures(vetra::chart::ChartView *chart);
    // chart drawn at its on-screen size into fileName of the program's Bin folder and read back.
    // A file that cannot be written is reported in the error box and gives a null image.
    QImage writeChartImage(const vetra::chart::ChartView *chart, const QString &fileName);
    // A modal preview of chart alone, titled title, at its on-screen proportions across the page.
    void previewChart(const vetra::chart::ChartView *chart, const QString &title);

private:
    QList<vetra::chart::ChartView *> m_charts;
    QHash<const vetra::chart::ChartView *, QCheckBox *> m_boxes;
};

} // namespace vetra::framework
