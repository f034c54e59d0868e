/*
 * Trims a typed block number and zero-pads it to five characters: "42" becomes "00042".
 */
#include "registers/BlockNumber.h"

namespace vetra::registers {

QString BlockNumber::padded(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return text;
    return text.rightJustified(5, QLatin1Char('0'));
}

} // namespace vetra::registers
