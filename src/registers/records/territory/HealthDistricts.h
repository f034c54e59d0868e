#pragma once
// The fixed list of the nine health districts that the territorial screens offer. Each item is
// the four-digit district code, " - " and a label; the code is read back from the item itself.

#include <QString>
#include <QStringList>

namespace vetra::registers {

class HealthDistricts
{
public:
    // "1000 - D. S. NORTE" to "9000 - D. S. SUDESTE", in code order.
    static QStringList items();
    // The code an item starts with ("3000 - D. S. LESTE" -> 3000, "0000 - ..." -> 0).
    // Throws vetra::ui::ConversionError when the item does not start with a number.
    static int code(const QString &item);
};

} // namespace vetra::registers
