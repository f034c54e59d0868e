#pragma once
// What the chart module does for this layer. Qt Charts (and the OpenGL libraries it pulls in) is
// linked into that module only, loaded at the first chart, so that the program's start and its
// login do not load it.

#include "platform/chart/ChartModel.h"

#include <QImage>

class QChart;
class QGraphicsView;
class QLocale;
class QSize;
class QWidget;

namespace vetra::chart {

struct ChartBackend
{
    // A new chart of model, numbers in locale; the caller owns it.
    QChart *(*build)(const ChartModel &model, const QLocale &locale);
    // The chart of model drawn on white at size pixels (not empty).
    QImage (*render)(const ChartModel &model, const QLocale &locale, const QSize &size);
    // Qt Charts' view, antialiased, showing an empty chart.
    QGraphicsView *(*createView)(QWidget *parent);
    // The view shows a new chart of model; the one it showed is deleted.
    void (*show)(QGraphicsView *view, const ChartModel &model, const QLocale &locale);
    QChart *(*chartOf)(const QGraphicsView *view);
};

// The module's, loaded at the first call. Without it the program stops with the loader's error:
// the module is part of the program, as the libraries it links are.
const ChartBackend &backend();

} // namespace vetra::chart

// The module's one exported function.
extern "C" using VetraChartBackendEntry = const vetra::chart::ChartBackend *();
