/*
 * Provides helpers for chart screens: making chart views, a 3D check box, and a group of scroll
 * bars that zoom and shift a chart. Others clear a chart's series, write it to an image file or
 * preview it as a report. Each view made is kept in m_charts, and each 3D box in m_boxes keyed by
 * its chart.
 */
#include "framework/ChartScreen.h"

#include "platform/chart/ChartImage.h"
#include "platform/chart/ChartView.h"
#include "platform/os/ProgramFolder.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Application.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

#include <stdexcept>

namespace vetra::framework {

ChartScreen::ChartScreen(QWidget *parent)
    : vetra::ui::Screen(parent)
{
}

ChartScreen::~ChartScreen() = default;

vetra::chart::ChartView *ChartScreen::makeChart(const QString &objectName, const vetra::chart::ChartModel &model,
                                                const QSize &minimum)
{
    auto *view = new vetra::chart::ChartView;
    view->setObjectName(objectName);
    view->setMinimumSize(minimum);
    view->setModel(model);
    m_charts << view;
    return view;
}

QCheckBox *ChartScreen::make3DBox(const QString &objectName, vetra::chart::ChartView *chart, bool checked)
{
    auto *box = makeField<QCheckBox>(objectName);
    box->setText(QStringLiteral("3D"));
    box->setChecked(checked);
    m_boxes.insert(chart, box);
    // Each click copies the chart's model, changes only view3D and sets the model back.
    connect(box, &QCheckBox::clicked, this, [box, chart] {
        vetra::chart::ChartModel model = chart->model();
        model.view3D = box->isChecked();
        chart->setModel(model);
    });
    return box;
}

QGroupBox *ChartScreen::makeViewControls(vetra::chart::ChartView *chart, const QStringList &names, QWidget *parent)
{
    struct Slider
    {
        const char *caption;
        int from, to, start;
    };
    static constexpr Slider sliders[] = {
        {"Zoo", 1, 500, 108}, {"Horiz.", 0, 100, 0}, {"Verd.", 0, 100, 0}, {"Rot.", 1, 360, 340}, {"Elev.", 1, 360, 360}};
    QList<QScrollBar *> bars;
    // names must hold at least five object names, one per slider, in the order of sliders.
    for (int i = 0; i < 5; ++i) {
        auto *bar = new QScrollBar(Qt::Horizontal, parent);
        bar->setObjectName(names.at(i));
        bar->setRange(sliders[i].from, sliders[i].to);
        bar->setValue(sliders[i].start);
        bars << bar;
    }
    auto *controls = new QGroupBox(QStringLiteral("Controle Gráficos"), parent);
    auto *grid = new QGridLayout(controls);
    for (int i = 0; i < 5; ++i) {
        const QString caption = QString::fromUtf8(sliders[i].caption);
        auto *label = new QLabel(caption, controls);
        label->setBuddy(bars.at(i));
        bars.at(i)->setAccessibleName(caption);
        grid->addWidget(label, i, 0);
        grid->addWidget(bars.at(i), i, 1);
    }
    auto apply = [chart, zoom = bars.at(0), horizontal = bars.at(1), vertical = bars.at(2)] {
        // Zoom is a percentage, so 108 gives scale 1.08. The offsets are percentages of the
        // viewport applied as negative translation: horizontal 50 on a 400-pixel viewport gives dx
        // = -200.
        const double scale = zoom->value() / 100.0;
        const double dx = -horizontal->value() / 100.0 * chart->viewport()->width();
        const double dy = -vertical->value() / 100.0 * chart->viewport()->height();
        chart->setTransform(QTransform::fromTranslate(dx, dy).scale(scale, scale));
    };
    for (int i = 0; i < 3; ++i)
        connect(bars.at(i), &QScrollBar::valueChanged, this, apply);
    // This runs once so the starting values apply before any bar moves.
    apply();
    return controls;
}

void ChartScreen::clearFigures(vetra::chart::ChartView *chart)
{
    // Only the series are dropped; the model's other settings, such as view3D, stay.
    vetra::chart::ChartModel empty = chart->model();
    empty.series.clear();
    chart->setModel(empty);
}

QImage ChartScreen::writeChartImage(const vetra::chart::ChartView *chart, const QString &fileName)
{
    const QString path = QDir(vetra::os::binFolder()).filePath(fileName);
    // The file goes into the program's bin folder. On failure, the error names the path and an
    // empty QImage is returned; on success, the image is read back from that file.
    if (!vetra::chart::saveChart(chart->model(), chart->size(), path)) {
        vetra::ui::Application::showError(
            std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(path))
                                   .toStdString()),
            this);
        return {};
    }
    return QImage(path);
}

void ChartScreen::previewChart(const vetra::chart::ChartView *chart, const QString &title)
{
    vetra::report::Report report(title);
    const double width = report.contentSize().width();
    const QSize size = chart->size();
    // The image fills the content width and keeps the chart's proportions: a 400 × 300 chart on
    // 180 mm gives 135 mm, and a chart of zero width gives height 0.
    const double height = size.width() > 0 ? width * size.height() / size.width() : 0;
    report.titleBand().addImage({0, 0, width, height}, vetra::chart::renderChart(chart->model(), size),
                                Qt::KeepAspectRatio);
    // The layout gets an empty memory table, so the preview rests on the title band's image.
    vetra::report::ReportPreview preview(report.layout(vetra::report::MemoryTable()), this);
    preview.exec();
}

} // namespace vetra::framework
