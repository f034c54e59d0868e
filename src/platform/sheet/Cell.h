#pragma once

#include "platform/sheet/CellStyle.h"

#include <QVariant>

namespace vetra::sheet {

// One cell of a Worksheet: a value or a formula, and a style. The setters chain:
//   sheet.cell(1, 1).setValue("Protocolo").setBold().setFontSize(14);
class Cell
{
public:
    // A text (QString), a number (any numeric QVariant; finite), a QDate or QDateTime, a bool;
    // a null QVariant empties the cell. Text is text even when it starts with '=': formulas go
    // through setFormula. Anything else throws SheetError.
    Cell &setValue(const QVariant &value);
    // A formula as Excel stores it: English function names, ',' between arguments,
    // e.g. "=SUM(B2:B9)". It is computed by the spreadsheet program when the file opens.
    Cell &setFormula(const QString &formula);

    QVariant value() const { return m_value; }
    QString formula() const { return m_formula; }
    bool hasFormula() const { return !m_formula.isEmpty(); }
    bool isEmpty() const { return m_value.isNull() && m_formula.isEmpty(); }

    const CellStyle &style() const { return m_style; }
    Cell &setStyle(const CellStyle &style);
    Cell &setBold(bool on = true);
    Cell &setItalic(bool on = true);
    Cell &setFontSize(double points);
    Cell &setFill(const QColor &color);
    // Sets the given edges (all four by default) to one style.
    Cell &setBorder(BorderStyle style, Qt::Edges edges = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    Cell &setAlignment(HorizontalAlignment alignment);
    Cell &setNumberFormat(const QString &format);

private:
    QVariant m_value;
    QString m_formula;
    CellStyle m_style;
};

} // namespace vetra::sheet
