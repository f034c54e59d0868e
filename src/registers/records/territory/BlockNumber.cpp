/*
 * Normalises a typed block number by dropping spaces and left-padding it with zeros to five
 * characters.
 */
#include "registers/records/territory/BlockNumber.h"

namespace vetra::registers {

QString BlockNumber::padded(const QString &typed)
{
    QString text = typed;
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return text;
    return text.rightJustified(5, QLatin1Char('0'));
}

} // namespace vetra::registers
