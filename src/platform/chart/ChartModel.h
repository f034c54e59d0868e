#pragma once
// What a chart shows, independent of how it is drawn; screens fill it, tests read it.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace vetra::chart {

enum class ChartKind { Bar, HorizontalBar, Pie };

struct ChartPoint
{
    double value = 0;
    // Bar charts: the category label when the model gives no categories (the first series
    // that has labels names them). Pie: the slice's label (its category when empty).
    QString label;
    // Pie: the slice's colour. An invalid colour takes the series colour, then the theme's.
    // Bars take their series colour; a per-point colour is not drawn on bars.
    QColor color;
};

struct ChartSeries
{
    QString name;
    QColor color;   // invalid: the theme's colour for the series' place
    QList<ChartPoint> points;
};

struct ChartModel
{
    ChartKind kind = ChartKind::Bar;
    QString title;
    QStringList categories;   // one per point, in order
    QList<ChartSeries> series;   // a pie draws its first series
    bool legendVisible = true;
    bool pointLabelsVisible = false;   // pie slice labels drawn beside the slices
    // Bars drawn shaded across their width, as solid blocks seen from the side; flat otherwise.
    bool view3D = false;
    QString categoryAxisTitle;
    QString valueAxisTitle;
};

} // namespace vetra::chart
