#pragma once
// A horizontal strip of a report page with the items printed in it.

#include "platform/report/ReportItem.h"

#include <deque>

namespace vetra::report {

// A band prints when it has a height or items. Its height is fixed unless an
// auto-stretch item needs more room; the next band then starts lower. Without a
// height it is as tall as its items reach.
class Band
{
public:
    double height() const { return m_height; }
    Band &setHeight(double mm);
    bool isEmpty() const { return m_height <= 0 && m_items.empty(); }

    // Rectangles in mm from the band's top-left corner. The returned references
    // stay valid while the band lives.
    ReportItem &addLabel(const QRectF &rect, const QString &text);
    ReportItem &addField(const QRectF &rect, const QString &field, const ValueFormat &format = {});
    ReportItem &addField(const QRectF &rect, ValueFn value, const ValueFormat &format = {});
    // Count needs no field (it counts rows); with a field it counts the non-null values.
    ReportItem &addAggregate(const QRectF &rect, Aggregate aggregate, const QString &field = {});
    ReportItem &addAggregate(const QRectF &rect, Aggregate aggregate, ValueFn value);
    ReportItem &addSystem(const QRectF &rect, SystemData data, const QString &prefix = {});
    ReportItem &addImage(const QRectF &rect, const QImage &image,
                         Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);
    ReportItem &addLine(const QPointF &from, const QPointF &to);
    ReportItem &addBox(const QRectF &rect, const QColor &fill = {});

    const std::deque<ReportItem> &items() const { return m_items; }

private:
    ReportItem &add(ItemKind kind, const QRectF &rect);

    double m_height = 0;
    std::deque<ReportItem> m_items;
};

} // namespace vetra::report
