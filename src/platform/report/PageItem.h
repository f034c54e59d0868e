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
    // A text as it is drawn, once fitted (fitTexts()): the font (the item's, or down to a
    // smaller size where the text would reach its neighbour or the printable edge), the text
    // (elided when even the smallest size is too wide) and the box its lines take on the paper.
    // An item never fitted is drawn as its text in its font at its rectangle.
    bool fitted = false;
    QFont drawnFont;
    QString drawnText;
    QRectF drawnRect;
    double penWidth = 0.2; // mm
    QColor fill;
    QImage image;
};

} // namespace vetra::report
