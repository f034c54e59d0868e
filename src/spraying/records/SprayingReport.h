#pragma once
// What the daily spraying bulletin prints of its rows: the bulletins a screen hands the printout,
// and the texts of a sprayed house's situation and address.

#include "spraying/records/BulletinKey.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::spraying {

// The bulletins the printout prints, in the order the calling screen lists them.
struct BulletinPrintRequest
{
    QList<BulletinKey> bulletins;
};

// The columns of a sprayed house that its situation text reads; null when empty.
struct HouseSituationColumns
{
    QVariant situacaoBoletim;
    QVariant quacarg;
    QVariant proutil;
    QVariant uniborr;
    QVariant motirec;
};
// "Casa trabalhada, Qt Carga:2, DELTAMETRINA - SC, Interna." / "Casa não trabalhada, Recusada":
// each part only when its column says so, in this order.
QString houseSituationText(const HouseSituationColumns &house);

struct HouseAddress
{
    QVariant tiplogr;
    QVariant deslogr;
    QVariant numende;
    QVariant numapto;
};
// The street type and a blank, the street name and ", ", the house number, ", " and the
// complement; each part only when filled.
QString houseAddressText(const HouseAddress &house);

} // namespace vetra::spraying
