/*
 * Draws the product logo on demand: a gradient band, a white paw print on the left and the two
 * names to its right, all scaled from size.
 */
#include "shell/startup/ProductLogo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace vetra::shell {

QPixmap productLogo(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF area(QPointF(0, 0), QSizeF(size));
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0, QColor(0x0b, 0x5d, 0x3b));
    band.setColorAt(1, QColor(0x1f, 0x8a, 0x5a));
    p.fillRect(area, band);

    // Paw print on the left: one pad and four toes.
    const qreal unit = std::min(area.height(), area.width() / 3) / 4;
    const QPointF pad(area.left() + unit * 2, area.center().y() + unit * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(pad, unit * 0.9, unit * 0.75);
    const QPointF toes[] = {{-1.1, -1.0}, {-0.4, -1.55}, {0.4, -1.55}, {1.1, -1.0}};
    for (const QPointF &t : toes)
        p.drawEllipse(pad + t * unit, unit * 0.32, unit * 0.42);

    QRectF text = area.adjusted(unit * 4, 0, -unit * 0.5, 0);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    big.setPixelSize(std::max(8, int(area.height() * 0.34)));
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(text.adjusted(0, 0, 0, -area.height() * 0.3), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("VETRA"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(std::max(6, int(area.height() * 0.14)));
    p.setFont(small);
    p.drawText(text.adjusted(0, area.height() * 0.72, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Zelmora"));
    return pixmap;
}

} // namespace vetra::shell
