#include <QPrinter>
#include <QtCharts/QChartView>
