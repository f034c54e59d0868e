/*
 * Draws a chart into an image through the chart module, and writes that image to a file through
 * os::WholeFile, whole or not at all. saveChart renders with renderChart and then writes.
 */
#include "platform/chart/ChartImage.h"

#include "platform/chart/ChartBackend.h"
#include "platform/os/WholeFile.h"
#include "platform/ui/Formats.h"

#include <QFile>
#include <QFileInfo>

namespace vetra::chart {

QImage renderChart(const ChartModel &model, const QSize &size)
{
    // An empty size never reaches the chart module, so it is not loaded for this; the white image
    // answered is itself empty.
    if (size.isEmpty()) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    return backend().render(model, ui::programLocale(), size);
}

bool saveChart(const ChartModel &model, const QSize &size, const QString &fileName)
{
    // The suffix alone picks the format; with no suffix a null format is given to QImage::save.
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    const QImage image = renderChart(model, size);
    os::WholeFile whole(fileName);
    if (!whole.create())
        return false;
    QFile file(whole.writePath());
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format.isEmpty() ? nullptr : format.constData()))
        return false;
    file.close();
    // Closing first flushes what is buffered, so a late write error is seen before the file is
    // committed.
    return file.error() == QFileDevice::NoError && whole.commit();
}

} // namespace vetra::chart
