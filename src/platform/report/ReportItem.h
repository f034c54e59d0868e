#pragma once
// One thing printed in a band: a text, a value, an aggregate, page data, an image, a line or a box.

#include "platform/report/DataSource.h"
#include "platform/report/ValueFormat.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>

namespace vetra::report {

enum class ItemKind { Label, Field, Aggregate, System, Image, Line, Box };

enum class Aggregate { Count, Sum };

// Group: the rows of the band's own group (a group's rows for its header and footer,
// the child rows for a sub-detail's header and footer, the innermost group's rows
// elsewhere, every row when there are no groups). Report: every row of the report.
enum class AggregateScope { Group, Report };

enum class SystemData {
    Date,              // the report's print date, "dd/MM/yyyy"
    Time,              // "HH:mm:ss"
    DateTime,          // "dd/MM/yyyy HH:mm:ss"
    PageNumber,        // "3"
    PageCount,         // "7"
    PageNumberOfCount, // "3 de 7"
};

// Geometry is in millimetres from the top-left corner of the band (of the cell
// when the detail prints in several columns). The setters return the item so a
// report reads as one statement per item.
class ReportItem
{
public:
    ItemKind kind = ItemKind::Label;
    QRectF rect;
    QLineF line;              // lines only
    QString text;             // a label's text; printed before a value, e.g. "Pag.: "
    QString field;            // the data field of a value, or the field summed or counted
    ValueFn valueFn;          // used instead of the field when set
    ValueFormat format;
    Aggregate aggregate = Aggregate::Count;
    AggregateScope scope = AggregateScope::Group;
    SystemData system = SystemData::PageNumber;
    QImage image;
    Qt::AspectRatioMode aspectMode = Qt::IgnoreAspectRatio;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool autoStretch = false; // grows downwards, and its band with it, to show every line
    double penWidth = 0.2;    // mm, lines and boxes
    QColor fill;              // boxes; invalid means no fill

    ReportItem &setFontFamily(const QString &family);
    ReportItem &setFontSize(double points);
    ReportItem &setBold(bool on = true);
    ReportItem &setItalic(bool on = true);
    // Horizontal alignment; the text stays at the top of its rectangle unless a vertical flag is given.
    ReportItem &setAlignment(Qt::Alignment align);
    ReportItem &setWordWrap(bool on = true);
    // Implies word wrap.
    ReportItem &setAutoStretch(bool on = true);
    ReportItem &setFormat(const ValueFormat &valueFormat);
    ReportItem &setText(const QString &value);
    ReportItem &setScope(AggregateScope value);
    ReportItem &setPenWidth(double mm);
    ReportItem &setFill(const QColor &color);

    QFont font() const;
    bool isText() const;
};

} // namespace vetra::report
