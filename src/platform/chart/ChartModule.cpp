// The chart module: everything of this layer that calls Qt Charts, loaded on the first chart
// (ChartBackend.h).

#include "platform/chart/ChartBackend.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLinearGradient>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QValueAxis>
#include <algorithm>

namespace vetra::chart {

namespace {

// The axis labels of the bars: the model's categories, else the first label given for each
// point, else the point's number. QBarCategoryAxis drops repeated names, so a repeat gets
// invisible zero-width spaces to stay apart.
QStringList barCategories(const ChartModel &model)
{
    qsizetype count = model.categories.size();
    for (const ChartSeries &series : model.series)
        count = std::max(count, series.points.size());
    QStringList categories;
    QSet<QString> seen;
    for (qsizetype i = 0; i < count; ++i) {
        QString name = model.categories.value(i);
        for (auto s = model.series.cbegin(); name.isEmpty() && s != model.series.cend(); ++s)
            name = s->points.value(i).label;
        if (name.isEmpty())
            name = QString::number(i + 1);
        while (seen.contains(name))
            name += QChar(0x200B);
        seen.insert(name);
        categories.append(name);
    }
    return categories;
}

// A bar's face lit from one edge and its side in shade, across the bar's width (its height when
// the bars lie), so flat bars read as blocks.
QBrush depthBrush(const QColor &color, bool horizontal)
{
    QLinearGradient gradient(0, 0, horizontal ? 0 : 1, horizontal ? 1 : 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color.lighter(140));
    gradient.setColorAt(0.45, color);
    gradient.setColorAt(0.75, color.darker(130));
    gradient.setColorAt(1, color.darker(180));
    return QBrush(gradient);
}

void addBars(QChart *chart, const ChartModel &model)
{
    const bool horizontal = model.kind == ChartKind::HorizontalBar;
    QAbstractBarSeries *bars = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                          : new QBarSeries;
    double low = 0;
    double high = 0;
    for (const ChartSeries &series : model.series) {
        auto *set = new QBarSet(series.name);
        if (series.color.isValid())
            set->setColor(series.color);
        for (const ChartPoint &point : series.points) {
            set->append(point.value);
            low = std::min(low, point.value);
            high = std::max(high, point.value);
        }
        bars->append(set);
    }
    chart->addSeries(bars);
    if (model.view3D) {
        // After addSeries: the theme has given every set its colour by then.
        for (QBarSet *set : bars->barSets()) {
            const QColor color = set->color();
            set->setBrush(depthBrush(color, horizontal));
            set->setBorderColor(color.darker(220));
        }
        chart->setDropShadowEnabled(true);
    }

    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(barCategories(model));
    categoryAxis->setTitleText(model.categoryAxisTitle);
    auto *valueAxis = new QValueAxis;
    valueAxis->setRange(low, high > low ? high : low + 1);
    valueAxis->applyNiceNumbers();
    valueAxis->setTitleText(model.valueAxisTitle);

    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(categoryAxis);
    bars->attachAxis(valueAxis);
}

void addPie(QChart *chart, const ChartModel &model)
{
    auto *pie = new QPieSeries;
    if (!model.series.isEmpty()) {
        const ChartSeries &series = model.series.constFirst();
        pie->setName(series.name);
        for (qsizetype i = 0; i < series.points.size(); ++i) {
            const ChartPoint &point = series.points.at(i);
            auto *slice = pie->append(point.label.isEmpty() ? model.categories.value(i) : point.label, point.value);
            if (point.color.isValid())
                slice->setColor(point.color);
            else if (series.color.isValid())
                slice->setColor(series.color);
            slice->setLabelVisible(model.pointLabelsVisible);
        }
    }
    chart->addSeries(pie);
}

// A chart of model: bars with a category axis and a value axis starting at zero (or below, for
// negative values), or a pie of the first series. Legend at the bottom, numbers in the program's
// format, no animation, so it can be drawn at once without a widget.
QChart *build(const ChartModel &model, const QLocale &locale)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(locale);
    chart->setTitle(model.title);
    chart->legend()->setVisible(model.legendVisible);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (model.kind == ChartKind::Pie)
        addPie(chart, model);
    else
        addBars(chart, model);
    return chart;
}

QImage render(const ChartModel &model, const QLocale &locale, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QGraphicsScene scene;
    QChart *chart = build(model, locale);
    scene.addItem(chart);   // the scene owns and deletes the chart
    scene.setSceneRect(area);
    chart->setGeometry(area);
    chart->layout()->activate();   // lay out now: no event loop runs before drawing

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
    return image;
}

QGraphicsView *createView(QWidget *parent)
{
    auto *view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void show(QGraphicsView *view, const ChartModel &model, const QLocale &locale)
{
    auto *chartView = static_cast<QChartView *>(view);
    QChart *previous = chartView->chart();
    chartView->setChart(build(model, locale));
    // setChart() gives the previous chart back to us.
    delete previous;
}

QChart *chartOf(const QGraphicsView *view)
{
    return static_cast<const QChartView *>(view)->chart();
}

} // namespace

} // namespace vetra::chart

extern "C" Q_DECL_EXPORT const vetra::chart::ChartBackend *vetra_chart_backend()
{
    static const vetra::chart::ChartBackend backend{&vetra::chart::build, &vetra::chart::render,
                                                    &vetra::chart::createView, &vetra::chart::show,
                                                    &vetra::chart::chartOf};
    return &backend;
}
