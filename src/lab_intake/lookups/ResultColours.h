#pragma once
// The look-ups' colours of a sample's result: a grid row's background by resultamostra.

#include <QColor>
#include <QString>
#include <QStringList>

namespace vetra::lab_intake {

// "NE" lime, "MO" and "IN" yellow, "PO" red, "DV" the menu grey of the system; any other
// result (or none) an invalid colour, which keeps the grid's default.
QColor resultColour(const QString &resultamostra);

// The colour of a row of the bulletin look-up: only a confirmed row ("OK") takes its result's.
QColor confirmedResultColour(const QString &resultamostra, const QString &confamostra);

// The legend of the bulletin look-up, in the order shown.
const QStringList &resultLegend();

} // namespace vetra::lab_intake
