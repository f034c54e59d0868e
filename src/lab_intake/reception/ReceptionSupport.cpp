/*
 * Holds the month list shared by the reception screens. Each item starts with a two-digit month
 * number, which the screens read back with left(2).
 */
#include "lab_intake/reception/ReceptionSupport.h"


namespace vetra::lab_intake::reception {

const QStringList &monthItems()
{
    // The list is built once, on the first call, and the same instance is returned by reference on
    // every later call.
    static const QStringList items{
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
    return items;
}

} // namespace vetra::lab_intake::reception
