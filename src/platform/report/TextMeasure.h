#pragma once
// How the report layer measures text: once, at print resolution, so that the layout, the fitting of
// texts to their room and every renderer agree on widths and line heights.

#include <QFont>
#include <QImage>
#include <QString>

namespace vetra::report {

// A 1200 dpi device that fonts are measured on.
const QImage &measureDevice();
double pixelsPerMm();
// The height of one line of text in font, mm.
double lineHeightMm(const QFont &font);

} // namespace vetra::report
