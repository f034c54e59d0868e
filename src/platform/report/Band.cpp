/*
 * Builds the contents of a band: every add method goes through add, which appends a default
 * ReportItem to the deque and sets its kind and rectangle. The item is returned by reference, so
 * its setters can be chained. Appending at the end of a std::deque keeps references to earlier
 * items valid, unlike a vector.
 */
#include "platform/report/Band.h"

namespace vetra::report {

Band &Band::setHeight(double mm)
{
    // Not checked: a height of 0 or less makes the band as tall as its items reach.
    m_height = mm;
    return *this;
}

ReportItem &Band::add(ItemKind kind, const QRectF &rect)
{
    ReportItem &item = m_items.emplace_back();
    item.kind = kind;
    item.rect = rect;
    return item;
}

ReportItem &Band::addLabel(const QRectF &rect, const QString &text)
{
    // setText returns the same item, so the reference stays chainable.
    return add(ItemKind::Label, rect).setText(text);
}

ReportItem &Band::addField(const QRectF &rect, const QString &field, const ValueFormat &format)
{
    ReportItem &item = add(ItemKind::Field, rect);
    // Only the name is stored; the layout engine reads the value when the band is laid out for a
    // row.
    item.field = field;
    item.format = format;
    return item;
}

ReportItem &Band::addField(const QRectF &rect, ValueFn value, const ValueFormat &format)
{
    ReportItem &item = add(ItemKind::Field, rect);
    // When valueFn is set, the layout engine uses it and ignores the field name.
    item.valueFn = std::move(value);
    item.format = format;
    return item;
}

ReportItem &Band::addAggregate(const QRectF &rect, Aggregate aggregate, const QString &field)
{
    ReportItem &item = add(ItemKind::Aggregate, rect);
    item.aggregate = aggregate;
    // An empty field with no valueFn makes the engine count rows; Sum then stays 0.
    item.field = field;
    return item;
}

ReportItem &Band::addAggregate(const QRectF &rect, Aggregate aggregate, ValueFn value)
{
    ReportItem &item = add(ItemKind::Aggregate, rect);
    item.aggregate = aggregate;
    item.valueFn = std::move(value);
    return item;
}

ReportItem &Band::addSystem(const QRectF &rect, SystemData data, const QString &prefix)
{
    ReportItem &item = add(ItemKind::System, rect);
    item.system = data;
    // The text serves as a prefix: the engine appends the date, time or page number to it.
    item.text = prefix;
    return item;
}

ReportItem &Band::addImage(const QRectF &rect, const QImage &image, Qt::AspectRatioMode mode)
{
    ReportItem &item = add(ItemKind::Image, rect);
    item.image = image;
    item.aspectMode = mode;
    return item;
}

ReportItem &Band::addLine(const QPointF &from, const QPointF &to)
{
    // The rectangle is normalized from the two ends, while the line keeps its direction. For
    // example, from (10,5) to (0,2) gives a rectangle spanning x 0–10 and y 2–5.
    ReportItem &item = add(ItemKind::Line, QRectF(from, to).normalized());
    item.line = QLineF(from, to);
    return item;
}

ReportItem &Band::addBox(const QRectF &rect, const QColor &fill)
{
    return add(ItemKind::Box, rect).setFill(fill);
}

} // namespace vetra::report
