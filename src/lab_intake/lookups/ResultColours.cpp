/*
 * Maps a sample's result code to a grid row colour. The code is trimmed and upper-cased before it
 * is compared. Any unknown or empty code gives an invalid QColor, which leaves the grid's default
 * colour. The confirmed variant adds a gate on the confirmation flag. The legend's captions are
 * plain text, and callers pair them by position with their own code lists.
 */
#include "lab_intake/lookups/ResultColours.h"

#include <QApplication>
#include <QPalette>

namespace vetra::lab_intake {

QColor resultColour(const QString &resultamostra)
{
    // Padding and case are ignored, so " ne" matches "NE".
    const QString result = resultamostra.trimmed().toUpper();
    if (result == QLatin1String("NE"))
        return QColor(0, 255, 0);
    if (result == QLatin1String("MO") || result == QLatin1String("IN"))
        return QColor(Qt::yellow);
    if (result == QLatin1String("PO"))
        return QColor(Qt::red);
    // The palette is read on each call, so "DV" follows the application palette in force at that
    // moment.
    if (result == QLatin1String("DV"))
        return QApplication::palette().color(QPalette::Button);
    return {};
}

QColor confirmedResultColour(const QString &resultamostra, const QString &confamostra)
{
    // Only an exact "OK" after trimming passes. Any other flag, including "ok" or empty, gives an
    // invalid colour whatever the result.
    return confamostra.trimmed() == QLatin1String("OK") ? resultColour(resultamostra) : QColor();
}

const QStringList &resultLegend()
{
    static const QStringList legend{QStringLiteral("Negativa"), QStringLiteral("Inconclusiva/Monitorar"),
                                    QStringLiteral("Positiva"), QStringLiteral("Devolvida"),
                                    QStringLiteral("Sem Confirmação")};
    return legend;
}

} // namespace vetra::lab_intake
