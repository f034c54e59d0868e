/*
 * Measures text on one shared 1200 dpi image so that every caller gets the same widths and line
 * heights. Each result is converted from device pixels to millimetres through pixelsPerMm().
 */
#include "platform/report/TextMeasure.h"

#include "platform/report/PageModel.h"

#include <QFontMetricsF>

namespace vetra::report {

const QImage &measureDevice()
{
    // Built once, on the first call. 1200 dpi is 1200 / 0.0254 dots per metre, rounded to a whole
    // number.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double pixelsPerMm()
{
    return measureDevice().logicalDpiY() / 25.4;
}

double lineHeightMm(const QFont &font)
{
    return QFontMetricsF(font, &measureDevice()).lineSpacing() / pixelsPerMm();
}

// Text with several lines is as wide as its widest line, and empty text measures 0.
double printedWidthMm(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font, &measureDevice());
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest / pixelsPerMm();
}

} // namespace vetra::report
