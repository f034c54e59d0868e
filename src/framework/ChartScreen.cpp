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
    connect(box, &QCheckBox::clicked, this, [box, chart] {
        vetra::chart::ChartModel model = chart->model();
        model.view3D = box->isChecked();
        chart->setModel(model);
    });
    return box;
}

void ChartScreen::clearFigures(vetra::chart::ChartView *chart)
{
    vetra::chart::ChartModel empty = chart->model();
    empty.series.clear();
    chart->setModel(empty);
}

QImage ChartScreen::writeChartImage(const vetra::chart::ChartView *chart, const QString &fileName)
{
    const QString path = QDir(vetra::os::binFolder()).filePath(fileName);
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
    const double height = size.width() > 0 ? width * size.height() / size.width() : 0;
    report.titleBand().addImage({0, 0, width, height}, vetra::chart::renderChart(chart->model(), size),
                                Qt::KeepAspectRatio);
    vetra::report::ReportPreview preview(report.layout(vetra::report::MemoryTable()), this);
    preview.exec();
}

} // namespace vetra::framework
