#include "platform/report/TextFit.h"

#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcTextFit, "vetra.report.textfit")

namespace vetra::report {

namespace {

constexpr double kEpsilon = 1e-6;
// The collisions the check tolerates: less than a hundredth of a millimetre.
constexpr double kTolerance = 0.01;
// Fitting a text can move it only within its room, and a moved text can meet another one it
// did not meet before; the rooms only narrow, so a few rounds settle every page.
constexpr int kRounds = 8;
// A box thinner than this is drawn as a rule (an underline, a separator), not as a frame.
constexpr double kThinnestFrame = 1.0;

QStringList linesOf(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

double widestMm(const QStringList &lines, const QFont &font)
{
    const QFontMetricsF metrics(font, &measureDevice());
    double widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest / pixelsPerMm();
}

QFont scaled(const QFont &font, double scale)
{
    QFont smaller = font;
    if (font.pointSizeF() > 0)
        smaller.setPointSizeF(font.pointSizeF() * scale);
    else
        smaller.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    return smaller;
}

// Where lines of the given size fall in the rectangle by the alignment.
QRectF placed(const QRectF &rect, Qt::Alignment alignment, double width, double height)
{
    double x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - width / 2;
    double y = rect.top();
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() - height;
    else if (alignment & Qt::AlignVCenter)
        y = rect.center().y() - height / 2;
    return QRectF(x, y, width, height);
}

QRectF naturalBox(const PageItem &item)
{
    const QStringList lines = linesOf(item.text);
    return placed(item.rect, item.alignment, widestMm(lines, item.font), lines.size() * lineHeightMm(item.font));
}

bool isText(const PageItem &item)
{
    return item.kind == PageItem::Kind::Text && !item.text.isEmpty();
}

constexpr QChar kEllipsis = u'\u2026';

bool blank(QString text)
{
    return text.remove(kEllipsis).trimmed().isEmpty();
}

// A line of a value drawn as nothing, or as its ellipsis alone.
bool isLost(const QString &line, const QString &drawn)
{
    return !blank(line) && blank(drawn);
}

// The side of a text that the report anchors: the left of a left-aligned text, the right of a
// right-aligned one, the middle of a centred one.
double anchorOf(const PageItem &item)
{
    if (item.alignment.testFlag(Qt::AlignRight))
        return item.rect.right();
    if (item.alignment.testFlag(Qt::AlignHCenter))
        return item.rect.center().x();
    return item.rect.left();
}

// A picture, or a box drawn as a frame, that texts on its line keep off.
struct Shape
{
    int index;
    QRectF rect;
    bool frame;
};

QList<Shape> shapesOf(const QList<PageItem> &items)
{
    QList<Shape> shapes;
    for (int i = 0; i < items.size(); ++i) {
        const PageItem &item = items.at(i);
        if (item.kind == PageItem::Kind::Image && !item.rect.isEmpty())
            shapes.append({i, item.rect, false});
        else if (item.kind == PageItem::Kind::Box && qMin(item.rect.width(), item.rect.height()) >= kThinnestFrame)
            shapes.append({i, item.rect, true});
    }
    return shapes;
}

// A text keeps off every picture, and off every frame it does not stand in (its anchor lies
// outside the frame's width): a label written inside a box belongs to that box.
bool keepsOff(const PageItem &item, const Shape &shape)
{
    if (!shape.frame)
        return true;
    const double anchor = anchorOf(item);
    return anchor < shape.rect.left() - kEpsilon || anchor > shape.rect.right() + kEpsilon;
}

struct Fit
{
    QFont font;
    QString text;
    QRectF box;
};

// The item drawn inside [lo, hi]: at its own size where it fits, smaller down to the floor, elided below it.
Fit fitInto(const PageItem &item, double lo, double hi)
{
    const QStringList lines = linesOf(item.text);
    const double natural = widestMm(lines, item.font);
    const QRectF &rect = item.rect;
    const bool right = item.alignment.testFlag(Qt::AlignRight);
    const bool centred = !right && item.alignment.testFlag(Qt::AlignHCenter);

    // The room on the anchored side: a text grows away from its anchor.
    const double anchor = anchorOf(item);
    const double at = std::clamp(anchor, lo, qMax(lo, hi));
    double room = right ? at - lo : centred ? 2 * qMin(at - lo, hi - at) : hi - at;
    // A centred text that cannot keep its middle even at the smallest size may move within its room.
    bool free = false;
    if (centred && widestMm(lines, scaled(item.font, kSmallestTextScale)) > room + kEpsilon) {
        room = hi - lo;
        free = true;
    }

    Fit fit{item.font, item.text, {}};
    QStringList shown = lines;
    double width = natural;
    if (width > room + kEpsilon) {
        double scale = qMax(kSmallestTextScale, qMax(0.0, room) / width);
        for (;;) {
            fit.font = scaled(item.font, scale);
            width = widestMm(lines, fit.font);
            if (width <= room + kEpsilon || scale <= kSmallestTextScale)
                break;
            scale = qMax(kSmallestTextScale, scale - 0.01);
        }
        if (width > room + kEpsilon) {
            const QFontMetricsF metrics(fit.font, &measureDevice());
            for (QString &line : shown) {
                const QString whole = line;
                line = metrics.elidedText(whole, Qt::ElideRight, qMax(0.0, room) * pixelsPerMm());
                // A value is never drawn as nothing: with no room left it keeps its first letter
                // (after any leading blanks), past its room, and the check reports the collision.
                if (isLost(whole, line)) {
                    qsizetype first = 0;
                    while (first < whole.size() && whole.at(first).isSpace())
                        ++first;
                    line = first + 1 < whole.size() ? whole.left(first + 1) + kEllipsis : whole;
                }
            }
            fit.text = shown.join(QLatin1Char('\n'));
            width = widestMm(shown, fit.font);
        }
    }
    const double height = lines.size() * lineHeightMm(fit.font);
    QRectF box = placed(rect, item.alignment, width, height);
    if (fit.font != item.font) {
        // A smaller text stands on the line the report gives it: its first line's baseline stays
        // (its last line's when aligned to the bottom).
        const QFontMetricsF was(item.font, &measureDevice());
        const QFontMetricsF now(fit.font, &measureDevice());
        if (item.alignment.testFlag(Qt::AlignBottom))
            box.moveBottom(rect.bottom() - (was.descent() - now.descent()) / pixelsPerMm());
        else if (!item.alignment.testFlag(Qt::AlignVCenter))
            box.moveTop(rect.top() + (was.ascent() - now.ascent()) / pixelsPerMm());
    }
    double x = right ? at - width : centred ? at - width / 2 : at;
    if (free)
        x = std::clamp(x, lo, qMax(lo, hi - width));
    box.moveLeft(x);
    fit.box = box;
    return fit;
}

struct Entry
{
    int index;
    double lo;
    double hi;
    double least; // the width of the whole text at the smallest size
    Fit fit;
};

// How far right a text on the left reaches, drawn whole at the smallest size from its anchor
// (a centred one moved left of it as far as its room ends); and how far left one on the right does.
double leastEnd(const PageItem &item, const Entry &e)
{
    const double anchor = anchorOf(item);
    if (item.alignment.testFlag(Qt::AlignRight))
        return anchor;
    if (item.alignment.testFlag(Qt::AlignHCenter))
        return qMax(anchor + e.least / 2, e.lo + e.least);
    return qMax(anchor, e.lo) + e.least;
}

double leastStart(const PageItem &item, const Entry &e)
{
    const double anchor = anchorOf(item);
    if (item.alignment.testFlag(Qt::AlignRight))
        return qMin(anchor, e.hi) - e.least;
    if (item.alignment.testFlag(Qt::AlignHCenter))
        return qMin(anchor - e.least / 2, e.hi - e.least);
    return anchor;
}

// Narrows the rooms of two texts on one line (a anchored left of b) that come nearer than the
// gap; false when they do not.
bool separate(const PageItem &itemA, Entry &a, const PageItem &itemB, Entry &b)
{
    const QRectF &boxA = a.fit.box;
    const QRectF &boxB = b.fit.box;
    if (boxA.right() + kTextGap <= boxB.left() + kEpsilon)
        return false;
    const bool aRunsOut = boxA.right() > itemA.rect.right() + kEpsilon;
    const bool bRunsOut = boxB.left() < itemB.rect.left() - kEpsilon;
    const bool aFreeRight = !itemA.alignment.testFlag(Qt::AlignRight);
    const bool bFreeLeft = itemB.alignment.testAnyFlags(Qt::AlignRight | Qt::AlignHCenter);
    double meet; // the middle of the gap kept between them
    if (aRunsOut && !bRunsOut)
        meet = boxB.left() - kTextGap / 2;
    else if (bRunsOut && !aRunsOut)
        meet = boxA.right() + kTextGap / 2;
    else if (aRunsOut && bRunsOut)
        meet = (itemA.rect.right() + itemB.rect.left()) / 2;
    else if (aFreeRight)
        meet = boxB.left() - kTextGap / 2;
    else if (bFreeLeft)
        meet = boxA.right() + kTextGap / 2;
    else
        meet = (boxA.right() + boxB.left()) / 2;
    // Whoever gives way, neither is pushed below its whole text at the smallest size while both
    // can keep theirs. Where they cannot, the longer gives way to the shorter: a method or a result
    // beside a long name is never the one elided. The shorter keeps a gap's room to move within
    // its rectangle, for a neighbour on its other side that pushes it back; it never takes the
    // room past the longer one's anchor, which would only push that one off its place.
    const double aEnd = leastEnd(itemA, a);
    const double bStart = leastStart(itemB, b);
    if (aEnd + kTextGap <= bStart + kEpsilon) {
        meet = std::clamp(meet, aEnd + kTextGap / 2, bStart - kTextGap / 2);
    } else {
        if (a.least <= b.least)
            meet = aEnd + std::clamp(itemA.rect.right() - aEnd, 0.0, kTextGap) + kTextGap / 2;
        else
            meet = bStart - std::clamp(bStart - itemB.rect.left(), 0.0, kTextGap) - kTextGap / 2;
        const double anchorA = anchorOf(itemA);
        const double anchorB = anchorOf(itemB);
        double least = anchorA + kTextGap / 2;
        double most = anchorB - kTextGap / 2;
        if (least > most)
            least = most = (anchorA + anchorB) / 2;
        meet = std::clamp(meet, least, most);
    }
    bool narrowed = false;
    if (meet - kTextGap / 2 < a.hi - kEpsilon) {
        a.hi = meet - kTextGap / 2;
        narrowed = true;
    }
    if (meet + kTextGap / 2 > b.lo + kEpsilon) {
        b.lo = meet + kTextGap / 2;
        narrowed = true;
    }
    return narrowed;
}

// Keeps a text off a picture or frame beside it on its line: the shape never moves, the text
// gives way as it would to a text.
bool keepOff(const PageItem &item, Entry &e, const QRectF &shape)
{
    const QRectF &box = e.fit.box;
    if (box.right() + kTextGap <= shape.left() + kEpsilon || shape.right() + kTextGap <= box.left() + kEpsilon)
        return false;
    if (shape.center().x() >= anchorOf(item)) {
        if (shape.left() - kTextGap >= e.hi - kEpsilon)
            return false;
        e.hi = shape.left() - kTextGap;
    } else {
        if (shape.right() + kTextGap <= e.lo + kEpsilon)
            return false;
        e.lo = shape.right() + kTextGap;
    }
    return true;
}

void fitPage(PageModel &model, int page, const QRectF &area)
{
    QList<Entry> entries;
    const QList<PageItem> &items = model.items(page);
    const QList<Shape> shapes = shapesOf(items);
    for (int i = 0; i < items.size(); ++i) {
        const PageItem &item = items.at(i);
        if (isText(item))
            entries.append({i, area.left(), area.right(),
                            widestMm(linesOf(item.text), scaled(item.font, kSmallestTextScale)), {}});
    }
    for (Entry &e : entries)
        e.fit = fitInto(items.at(e.index), e.lo, e.hi);

    for (int round = 0; round < kRounds; ++round) {
        QList<Entry *> byTop;
        for (Entry &e : entries)
            byTop.append(&e);
        std::stable_sort(byTop.begin(), byTop.end(),
                         [](const Entry *x, const Entry *y) { return x->fit.box.top() < y->fit.box.top(); });
        QList<Entry *> narrowed;
        for (Entry &e : entries) {
            const PageItem &item = items.at(e.index);
            for (const Shape &shape : shapes) {
                if (keepsOff(item, shape) && onOneLine(e.fit.box, shape.rect)
                    && keepOff(item, e, shape.rect))
                    narrowed << &e;
            }
        }
        for (qsizetype i = 0; i < byTop.size(); ++i) {
            for (qsizetype j = i + 1; j < byTop.size() && byTop.at(j)->fit.box.top() < byTop.at(i)->fit.box.bottom(); ++j) {
                Entry *a = byTop.at(i);
                Entry *b = byTop.at(j);
                if (!onOneLine(a->fit.box, b->fit.box))
                    continue;
                // Which of the two is on the left is where the report anchors them, never where a
                // first fit drew them: a long text drawn across its neighbour is still its left one.
                const PageItem &itemA = items.at(a->index);
                const PageItem &itemB = items.at(b->index);
                const double aa = anchorOf(itemA);
                const double ab = anchorOf(itemB);
                const double ca = itemA.rect.center().x();
                const double cb = itemB.rect.center().x();
                if (ab < aa || (ab == aa && (cb < ca || (cb == ca && b->index < a->index))))
                    std::swap(a, b);
                if (separate(items.at(a->index), *a, items.at(b->index), *b))
                    narrowed << a << b;
            }
        }
        if (narrowed.isEmpty())
            break;
        for (Entry *e : narrowed)
            e->fit = fitInto(items.at(e->index), e->lo, e->hi);
    }

    for (const Entry &e : entries) {
        PageItem &item = model.item(page, e.index);
        item.fitted = true;
        item.drawnFont = e.fit.font;
        item.drawnText = e.fit.text;
        item.drawnRect = e.fit.box;
    }
}

} // namespace

QRectF printableArea(const PageModel &model)
{
    const QPageLayout &layout = model.pageLayout();
    return layout.fullRect(QPageLayout::Millimeter).marginsRemoved(layout.margins(QPageLayout::Millimeter));
}

QRectF textBox(const PageItem &item)
{
    if (item.kind != PageItem::Kind::Text)
        return {};
    if (item.fitted)
        return item.drawnText.isEmpty() ? QRectF() : item.drawnRect;
    return item.text.isEmpty() ? QRectF() : naturalBox(item);
}

bool onOneLine(const QRectF &a, const QRectF &b)
{
    const double shared = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
    return shared > qMin(a.height(), b.height()) / 2;
}

void fitTexts(PageModel &model)
{
    const QRectF area = printableArea(model);
    for (int page = 0; page < model.pageCount(); ++page)
        fitPage(model, page, area);
    if (lcTextFit().isDebugEnabled()) {
        for (const TextCollision &c : textCollisions(model))
            qCWarning(lcTextFit).noquote() << model.title() + QStringLiteral(", ") + describe(model, c);
    }
}

QList<TextCollision> textCollisions(const PageModel &model)
{
    const QRectF area = printableArea(model).adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    QList<TextCollision> found;
    for (int page = 0; page < model.pageCount(); ++page) {
        QList<std::pair<int, QRectF>> boxes;
        const QList<PageItem> &items = model.items(page);
        const QList<Shape> shapes = shapesOf(items);
        for (int i = 0; i < items.size(); ++i) {
            const PageItem &item = items.at(i);
            if (item.kind == PageItem::Kind::Text && item.fitted) {
                const QStringList lines = linesOf(item.text);
                const QStringList drawn = linesOf(item.drawnText);
                for (qsizetype l = 0; l < lines.size(); ++l) {
                    if (isLost(lines.at(l), drawn.value(l))) {
                        found.append({page, i, kDrawnAsNothing});
                        break;
                    }
                }
            }
            const QRectF box = textBox(item);
            if (box.isEmpty())
                continue;
            if (!area.contains(box))
                found.append({page, i, kPastTheArea});
            boxes.append({i, box});
        }
        auto apart = [](const QRectF &a, const QRectF &b) { return qMax(b.left() - a.right(), a.left() - b.right()); };
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const QRectF &a = boxes.at(i).second;
            for (qsizetype j = i + 1; j < boxes.size(); ++j) {
                const QRectF &b = boxes.at(j).second;
                if (onOneLine(a, b) && apart(a, b) < kTextGap - kTolerance)
                    found.append({page, boxes.at(i).first, boxes.at(j).first});
            }
            for (const Shape &shape : shapes) {
                if (keepsOff(items.at(boxes.at(i).first), shape) && onOneLine(a, shape.rect)
                    && apart(a, shape.rect) < kTextGap - kTolerance)
                    found.append({page, boxes.at(i).first, shape.index});
            }
        }
    }
    return found;
}

QString describe(const PageModel &model, const TextCollision &collision)
{
    auto quoted = [&](int index) {
        const PageItem &item = model.items(collision.page).at(index);
        if (item.kind == PageItem::Kind::Image)
            return QStringLiteral("a picture");
        if (item.kind == PageItem::Kind::Box)
            return QStringLiteral("a box");
        return QLatin1Char('"') + (item.fitted ? item.drawnText : item.text) + QLatin1Char('"');
    };
    QString text = QStringLiteral("page %1: ").arg(collision.page + 1);
    if (collision.other == kDrawnAsNothing) {
        const PageItem &item = model.items(collision.page).at(collision.item);
        return text + QLatin1Char('"') + item.text + QStringLiteral("\" is drawn as \"") + item.drawnText
               + QLatin1Char('"');
    }
    text += quoted(collision.item);
    if (collision.other == kPastTheArea)
        return text + QStringLiteral(" runs past the printable area");
    return text + QStringLiteral(" comes nearer than %1 mm to ").arg(kTextGap) + quoted(collision.other);
}

} // namespace vetra::report
