#include "registers/records/territory/HealthDistricts.h"

#include "platform/ui/Formats.h"

namespace vetra::registers {

QStringList HealthDistricts::items()
{
    // The same labels as the distrito table, so reports and screens name a district alike.
    static const char *const names[] = {"NORTE", "SUL", "LESTE", "OESTE", "CENTRO",
                                        "NOROESTE", "NORDESTE", "SUDOESTE", "SUDESTE"};
    QStringList list;
    for (int digit = 1; digit <= 9; ++digit)
        list << QStringLiteral("%1 - D. S. %2").arg(digit * 1000).arg(QLatin1String(names[digit - 1]));
    return list;
}

int HealthDistricts::code(const QString &item)
{
    return vetra::ui::toInt(item.section(QStringLiteral(" - "), 0, 0));
}

} // namespace vetra::registers
