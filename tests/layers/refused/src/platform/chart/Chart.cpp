#include <QChart>
#include <QtCharts/QBarSeries>
#include <QPrintDialog>
