/*
 * Draws the main window's two campaign banners at run time instead of loading image files. Both
 * public pictures call one banner painter with their own gradient colours, title, subtitle and
 * motif function. The motif draws itself into a square that banner computes, using a unit of one
 * tenth of that square's width. picture() only picks one of the two by enum value.
 */
#include "shell/startup/CampaignPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vetra::shell {

namespace {

// A banner: a colour band, a motif on the left and a title with a subtitle beside it.
QPixmap banner(const QSize &size, const QColor &top, const QColor &bottom, const QString &title,
               const QString &subtitle, void (*motif)(QPainter &, const QRectF &))
{
    // An invalid or empty size falls back to 640 by 200, so QPainter always has a real pixmap to
    // paint.
    QPixmap pixmap(size.isValid() && !size.isEmpty() ? size : QSize(640, 200));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(pixmap.size()));
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0, top);
    band.setColorAt(1, bottom);
    p.fillRect(area, band);

    // The motif square's side is the height, capped at a third of the width so that text keeps
    // room. At 640 by 200 the side is 200, the motif fills the 160-pixel square at (20, 20), and
    // the text runs from x 220 to 620.
    const qreal side = std::min(area.height(), area.width() / 3);
    motif(p, QRectF(area.left() + side * 0.1, area.center().y() - side * 0.4, side * 0.8, side * 0.8));

    const QRectF text = area.adjusted(side * 1.1, 0, -side * 0.1, 0);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    // Font sizes follow the banner height, each with a floor, so a 200-pixel banner gets a
    // 40-pixel title and a 20-pixel subtitle. The title sits in the upper half aligned to its
    // bottom, and the subtitle starts just below the middle.
    big.setPixelSize(std::max(8, int(area.height() * 0.2)));
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(text.adjusted(0, 0, 0, -area.height() * 0.5), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, title);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(std::max(6, int(area.height() * 0.1)));
    p.setFont(small);
    p.drawText(text.adjusted(0, area.height() * 0.55, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
    return pixmap;
}

// A sand fly: body, wings held up in a V, long legs.
void sandFly(QPainter &p, const QRectF &r)
{
    const QPointF c = r.center();
    const qreal u = r.width() / 10;
    // Legs come first, then the translucent wings, then the body on top, so the body covers where
    // legs and wings meet. With u of 16, each leg reaches 56 pixels sideways and 40 to 72 pixels
    // down.
    p.setPen(QPen(Qt::white, u * 0.25, Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1}) {
        for (int leg = 0; leg < 3; ++leg) {
            const QPointF start = c + QPointF(0, u * (leg - 1) * 0.8);
            p.drawLine(start, start + QPointF(side * u * 3.5, u * (2.5 + leg)));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(c);
        wing.quadTo(c + QPointF(side * u * 4.5, -u * 2), c + QPointF(side * u * 3.5, -u * 4.5));
        wing.quadTo(c + QPointF(side * u * 1.2, -u * 3), c);
        p.drawPath(wing);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(0, u * 0.5), u * 0.8, u * 2.4);
    p.drawEllipse(c + QPointF(0, -u * 2.4), u * 0.6, u * 0.6);
}

// A dog's head with its collar.
void collaredDog(QPainter &p, const QRectF &r)
{
    const QPointF c = r.center();
    const qreal u = r.width() / 10;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Head, two ears and muzzle share one brush. Eyes and nose go over them, then the collar band
    // across the lower head and its round tag below, all placed in tenths of the square.
    p.drawEllipse(c + QPointF(0, -u), u * 3, u * 3);
    p.drawEllipse(c + QPointF(-u * 2.8, -u * 1.6), u * 1.1, u * 2.2);
    p.drawEllipse(c + QPointF(u * 2.8, -u * 1.6), u * 1.1, u * 2.2);
    p.drawEllipse(c + QPointF(0, u * 0.8), u * 1.6, u * 1.2);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(c + QPointF(-u * 1.1, -u * 1.6), u * 0.35, u * 0.35);
    p.drawEllipse(c + QPointF(u * 1.1, -u * 1.6), u * 0.35, u * 0.35);
    p.drawEllipse(c + QPointF(0, u * 0.3), u * 0.5, u * 0.35);
    p.setBrush(QColor(0xe6, 0x3b, 0x2e));
    p.drawRoundedRect(QRectF(c.x() - u * 2.6, c.y() + u * 2.2, u * 5.2, u * 0.9), u * 0.4, u * 0.4);
    p.setBrush(QColor(0xf5, 0xc5, 0x18));
    p.drawEllipse(c + QPointF(0, u * 3.6), u * 0.55, u * 0.55);
}

} // namespace

QPixmap CampaignPictures::leishmaniose(const QSize &size)
{
    return banner(size, QColor(0x0b, 0x5d, 0x3b), QColor(0x1f, 0x8a, 0x5a), QStringLiteral("Leishmaniose Visceral"),
                  QStringLiteral("Inquérito Canino - Controle de Zoonoses"), sandFly);
}

QPixmap CampaignPictures::encoleiramento(const QSize &size)
{
    return banner(size, QColor(0x1d, 0x4e, 0x89), QColor(0x2f, 0x7c, 0xc4), QStringLiteral("Encoleiramento"),
                  QStringLiteral("Coleiras impregnadas com inseticida contra o flebotomíneo"), collaredDog);
}

QPixmap CampaignPictures::picture(MainMenuHost::CampaignPicture which, const QSize &size)
{
    // Any value other than Encoleiramento gives the leishmaniasis banner.
    return which == MainMenuHost::CampaignPicture::Encoleiramento ? encoleiramento(size) : leishmaniose(size);
}

} // namespace vetra::shell
