/*
 * Formats two texts of a sprayed house for the printed bulletin: its situation and its address.
 * Each function reads QVariant columns and adds a part only when that column is filled, so an
 * empty column just drops its part.
 */
#include "spraying/records/SprayingReport.h"

#include "platform/ui/Formats.h"

namespace vetra::spraying {

namespace {

bool filled(const QVariant &value)
{
    // Null and whitespace-only values both count as empty, so a column of blanks adds no part.
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

} // namespace

QString houseSituationText(const HouseSituationColumns &house)
{
    QString text;
    if (filled(house.situacaoBoletim)) {
        // Codes other than 0 and 1 add nothing. Each known code ends with ", " for the part that
        // follows it.
        const int situation = house.situacaoBoletim.toInt();
        if (situation == 0)
            text += QStringLiteral("Casa trabalhada") + QStringLiteral(", ");
        else if (situation == 1)
            text += QStringLiteral("Casa não trabalhada") + QStringLiteral(", ");
    }
    if (filled(house.quacarg)) {
        // As the number reads, without trailing decimals: 2 is "2", 2.5 is "2,5".
        text += QStringLiteral("Qt Carga:") + vetra::ui::programLocale().toString(house.quacarg.toDouble(), 'g', 15)
                + QStringLiteral(", ");
    }
    if (filled(house.proutil))
        text += house.proutil.toString().trimmed() + QStringLiteral(", ");
    if (filled(house.uniborr)) {
        // Only the codes 0, 1 and 2 add text. Any other number adds nothing, as do codes other
        // than 0 and 1 for motirec below.
        switch (house.uniborr.toInt()) {
        case 0:
            text += QStringLiteral("Interna.");
            break;
        case 1:
            text += QStringLiteral("Externa.");
            break;
        case 2:
            text += QStringLiteral("Interna e externa.");
            break;
        default:
            break;
        }
    }
    if (filled(house.motirec)) {
        switch (house.motirec.toInt()) {
        case 0:
            text += QStringLiteral("Fechada");
            break;
        case 1:
            text += QStringLiteral("Recusada");
            break;
        default:
            break;
        }
    }
    return text;
}

QString houseAddressText(const HouseAddress &house)
{
    QString text;
    // With RUA, FLORES, 10 and B the text is "RUA FLORES, 10, B". The blank and the first ", " go
    // after their part; the complement's ", " goes before it.
    if (filled(house.tiplogr))
        text += house.tiplogr.toString().trimmed() + QLatin1Char(' ');
    if (filled(house.deslogr))
        text += house.deslogr.toString().trimmed() + QStringLiteral(", ");
    if (filled(house.numende))
        text += house.numende.toString().trimmed();
    if (filled(house.numapto))
        text += QStringLiteral(", ") + house.numapto.toString().trimmed();
    return text;
}

} // namespace vetra::spraying
