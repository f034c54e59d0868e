/*
 * Paints a PageModel measured in millimetres onto Qt paint devices. renderPage converts mm to
 * device pixels from the device's logical DPI and draws in two passes, shapes then texts.
 * renderToPainter walks the pages, starting a device page for each after the first and moving the
 * origin to the paper corner. renderToDevice sets the layout and opens the painter, and
 * renderToPdf wraps that in a PDF writer that writes through a WholeFile.
 */
#include "platform/report/Render.h"

#include "platform/os/WholeFile.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace vetra::report {

void renderPage(QPainter &painter, const PageModel &model, int page)
{
    // Example: at 1200 dpi one mm is 1200 / 25.4 ≈ 47.24 pixels, so the default 0.2 mm pen is
    // about 9.4 pixels wide.
    const double scale = painter.device()->logicalDpiX() / 25.4; // device pixels per mm
    auto px = [scale](const QRectF &mm) {
        return QRectF(mm.x() * scale, mm.y() * scale, mm.width() * scale, mm.height() * scale);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Shapes and pictures first, in the order placed, then the texts: a shaded box never hides a text.
    for (const PageItem &item : model.items(page)) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.penWidth * scale));
            // Line endpoints are mm points, scaled directly; px() only converts rectangles.
            painter.drawLine(QLineF(item.line.p1() * scale, item.line.p2() * scale));
            break;
        case PageItem::Kind::Box:
            // A pen width of zero or less draws the box with no outline, leaving only its fill.
            painter.setPen(item.penWidth > 0 ? QPen(Qt::black, item.penWidth * scale) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(px(item.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Image:
            painter.drawImage(px(item.rect), item.image);
            break;
        }
    }
    painter.setPen(Qt::black);
    for (const PageItem &item : model.items(page)) {
        if (item.kind != PageItem::Kind::Text)
            continue;
        // Lines were broken by the layout; drawing must not break or clip them again.
        if (item.fitted) {
            painter.setFont(item.drawnFont);
            // Fitted items draw in the font, text and box that fitting chose; TextDontClip lets
            // glyphs run past the rectangle instead of being cut.
            painter.drawText(px(item.drawnRect), int(item.alignment) | Qt::TextDontClip, item.drawnText);
        } else {
            painter.setFont(item.font);
            painter.drawText(px(item.rect), int(item.alignment) | Qt::TextDontClip, item.text);
        }
    }
    painter.restore();
}

bool renderToPainter(QPainter &painter, const PageModel &model)
{
    auto *paged = dynamic_cast<QPagedPaintDevice *>(painter.device());
    for (int page = 0; page < model.pageCount(); ++page) {
        // The first page is the one begin() opened, and each later page needs newPage(). On a
        // device that is not paged, a model with more than one page therefore returns false.
        if (page > 0 && (!paged || !paged->newPage()))
            return false;
        painter.save();
        if (paged) {
            // A paged device puts the painter's origin at its paint rectangle; ours is the paper's corner.
            const int dpi = painter.device()->logicalDpiX();
            // paintRectPixels uses the same logical DPI that renderPage scales by, so the shift is
            // in the same units.
            painter.translate(-paged->pageLayout().paintRectPixels(dpi).topLeft());
        }
        renderPage(painter, model, page);
        painter.restore();
    }
    return true;
}

bool renderToDevice(QPagedPaintDevice &device, const PageModel &model)
{
    if (!device.setPageLayout(model.pageLayout()))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const bool ok = renderToPainter(painter, model);
    // end() runs even when painting failed, so the painter is always closed; a failure of either
    // gives false.
    return painter.end() && ok;
}

bool renderToPdf(const PageModel &model, const QString &path)
{
    os::WholeFile whole(path);
    if (!whole.create())
        return false;
    QFile file(whole.writePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        // This resolution is the logical DPI that renderPage reads to scale this writer's pages.
        writer.setResolution(1200);
        writer.setTitle(model.title());
        writer.setCreator(QStringLiteral("VETRA"));
        if (!renderToDevice(writer, model))
            return false;
    } // the writer finishes the file when it goes
    file.close();
    // commit() runs only when the close left no error; any earlier return skips it.
    return file.error() == QFileDevice::NoError && whole.commit();
}

} // namespace vetra::report
