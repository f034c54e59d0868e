#pragma once

#include <QColor>
#include <QString>

namespace vetra::sheet {

enum class HorizontalAlignment { General, Left, Center, Right, Justify };
enum class BorderStyle { None, Thin, Medium, Thick };

// How one cell looks. The defaults are a plain cell of the workbook's default font.
struct CellStyle
{
    bool bold = false;
    bool italic = false;
    double fontSize = 0; // points; 0 keeps the default (11)
    QColor fill;         // invalid: no fill
    BorderStyle borderLeft = BorderStyle::None;
    BorderStyle borderRight = BorderStyle::None;
    BorderStyle borderTop = BorderStyle::None;
    BorderStyle borderBottom = BorderStyle::None;
    HorizontalAlignment alignment = HorizontalAlignment::General;
    // An Excel number format code: "#,##0", "0.00", "0.00%", "dd/mm/yyyy"; empty = General
    // (a date cell without one is shown as "dd/mm/yyyy").
    QString numberFormat;

    bool operator==(const CellStyle &) const = default;
};

} // namespace vetra::sheet
