/*
 * Cell setters check what they store and return the cell, so calls chain. A value and a formula
 * exclude each other, and setting one clears the other. Style setters change single fields of the
 * CellStyle. setValue and setFontSize throw SheetError on input they refuse, and the cell is left
 * unchanged when they do.
 */
#include "platform/sheet/Cell.h"

#include "platform/sheet/SheetError.h"

#include <cmath>

namespace vetra::sheet {

namespace {

constexpr int kMaxTextLength = 32767; // Excel's limit for one cell

// The QVariant types that count as numbers. Any other value must be text, a date, a date-time or a
// bool.
bool isNumber(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

Cell &Cell::setValue(const QVariant &value)
{
    // A null variant skips every check and empties the cell.
    if (!value.isNull()) {
        const int type = value.typeId();
        if (type == QMetaType::QString) {
            if (value.toString().size() > kMaxTextLength)
                throw SheetError(QStringLiteral("Um texto de planilha tem no máximo %1 caracteres.").arg(kMaxTextLength));
        } else if (isNumber(type)) {
            // Infinity and NaN are refused. Integer types always pass, since their double is
            // finite.
            if (!std::isfinite(value.toDouble()))
                throw SheetError(QStringLiteral("O valor %1 não é um número que a planilha aceite.").arg(value.toString()));
        } else if (type != QMetaType::QDate && type != QMetaType::QDateTime && type != QMetaType::Bool) {
            // Any other type, for instance a QByteArray or a list, is refused by name.
            throw SheetError(QStringLiteral("Uma célula de planilha não guarda valores do tipo %1.")
                                 .arg(QString::fromLatin1(value.typeName())));
        }
    }
    // The checks run before anything is stored, so a throw leaves the old value and formula in
    // place.
    m_value = value;
    // Storing a value drops any formula, so hasFormula() turns false.
    m_formula.clear();
    return *this;
}

Cell &Cell::setFormula(const QString &formula)
{
    // The formula is stored unchecked, and storing it drops the value.
    m_formula = formula;
    m_value = QVariant();
    return *this;
}

Cell &Cell::setStyle(const CellStyle &style)
{
    m_style = style;
    return *this;
}

Cell &Cell::setBold(bool on)
{
    m_style.bold = on;
    return *this;
}

Cell &Cell::setItalic(bool on)
{
    m_style.italic = on;
    return *this;
}

Cell &Cell::setFontSize(double points)
{
    // 0 is allowed and, per CellStyle, keeps the default size.
    if (points < 0 || points > 409)
        throw SheetError(QStringLiteral("Tamanho de fonte inválido: %1.").arg(points));
    m_style.fontSize = points;
    return *this;
}

Cell &Cell::setFill(const QColor &color)
{
    m_style.fill = color;
    return *this;
}

Cell &Cell::setBorder(BorderStyle style, Qt::Edges edges)
{
    // Only the edges named in the flags change; the others keep their style.
    if (edges & Qt::LeftEdge)
        m_style.borderLeft = style;
    if (edges & Qt::RightEdge)
        m_style.borderRight = style;
    if (edges & Qt::TopEdge)
        m_style.borderTop = style;
    if (edges & Qt::BottomEdge)
        m_style.borderBottom = style;
    return *this;
}

Cell &Cell::setAlignment(HorizontalAlignment alignment)
{
    m_style.alignment = alignment;
    return *this;
}

Cell &Cell::setNumberFormat(const QString &format)
{
    m_style.numberFormat = format;
    return *this;
}

} // namespace vetra::sheet
