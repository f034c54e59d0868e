/*
 * Fluent setters for a report item's printing properties, each storing its value and returning the
 * item so calls chain; two also adjust a related field, and font() and isText() derive results
 * from the stored fields.
 */
#include "platform/report/ReportItem.h"

namespace vetra::report {

ReportItem &ReportItem::setFontFamily(const QString &family)
{
    fontFamily = family;
    return *this;
}

ReportItem &ReportItem::setFontSize(double points)
{
    fontSize = points;
    return *this;
}

ReportItem &ReportItem::setBold(bool on)
{
    bold = on;
    return *this;
}

ReportItem &ReportItem::setItalic(bool on)
{
    italic = on;
    return *this;
}

ReportItem &ReportItem::setAlignment(Qt::Alignment align)
{
    alignment = align;
    // A horizontal-only alignment such as Qt::AlignRight gets AlignTop added, so the text keeps to
    // the top of its rectangle; a vertical flag that is passed is kept as given.
    if (!(align & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignTop;
    return *this;
}

ReportItem &ReportItem::setWordWrap(bool on)
{
    wordWrap = on;
    return *this;
}

ReportItem &ReportItem::setAutoStretch(bool on)
{
    autoStretch = on;
    // Turning stretch on forces word wrap on; turning it off leaves word wrap as it was.
    if (on)
        wordWrap = true;
    return *this;
}

ReportItem &ReportItem::setFormat(const ValueFormat &valueFormat)
{
    format = valueFormat;
    return *this;
}

ReportItem &ReportItem::setText(const QString &value)
{
    text = value;
    return *this;
}

ReportItem &ReportItem::setScope(AggregateScope value)
{
    scope = value;
    return *this;
}

ReportItem &ReportItem::setPenWidth(double mm)
{
    penWidth = mm;
    return *this;
}

ReportItem &ReportItem::setFill(const QColor &color)
{
    fill = color;
    return *this;
}

QFont ReportItem::font() const
{
    QFont f(fontFamily);
    f.setPointSizeF(fontSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

bool ReportItem::isText() const
{
    // Image, Line and Box are the kinds left out.
    return kind == ItemKind::Label || kind == ItemKind::Field || kind == ItemKind::Aggregate
        || kind == ItemKind::System;
}

} // namespace vetra::report
