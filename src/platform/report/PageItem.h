#pragma once
// One positioned thing on a laid-out page.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

namespace vetra::report {

// Positions are in mm from the top-left corner of the paper (margins included).
struct PageItem
{
    enum class Kind { Text, Line, Box, Image };

    Kind kind = Kind::Text;
    QRectF rect;
    QLineF line;
    QString text; // final text, already broken into lines with '\n'
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double penWidth = 0.2; // mm
    QColor fill;
    QImage image;
};

} // namespace vetra::report
