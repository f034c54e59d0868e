#include "platform/chart/ChartImage.h"

#include "platform/chart/ChartBuilder.h"
#include "platform/os/WholeFile.h"

#include <QChart>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

namespace vetra::chart {

QImage renderChart(const ChartModel &model, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (size.isEmpty())
        return image;

    const QRectF area(QPointF(0, 0), QSizeF(size));
    QGraphicsScene scene;
    QChart *chart = buildChart(model).release();
    scene.addItem(chart);   // the scene owns and deletes the chart
    scene.setSceneRect(area);
    chart->setGeometry(area);
    chart->layout()->activate();   // lay out now: no event loop runs before drawing

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
    return image;
}

bool saveChart(const ChartModel &model, const QSize &size, const QString &fileName)
{
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    const QImage image = renderChart(model, size);
    os::WholeFile whole(fileName);
    if (!whole.create())
        return false;
    QFile file(whole.writePath());
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format.isEmpty() ? nullptr : format.constData()))
        return false;
    file.close();
    return file.error() == QFileDevice::NoError && whole.commit();
}

} // namespace vetra::chart
