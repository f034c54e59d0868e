#pragma once
// What the daily spraying bulletin prints of its rows: the bulletins a screen hands the printout,
// their headers and houses read for it, and the texts of a sprayed house's situation and address.

#include "spraying/records/bulletins/BulletinKey.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

// The bulletins the printout prints, in the order the calling screen lists them.
struct BulletinPrintRequest
{
    QList<BulletinKey> bulletins;
};

struct SprayedHouseLine
{
    QString seqbole;
    QString nomprop;
    QString situation;
    QString address;
};

// A bulletin as the printout shows it: its header's texts and its houses in sequence order.
struct BulletinPrintRow
{
    QString numbole;
    QString area;     // the area's code and description; "--------" without an area
    QString agent;    // the agent's code and name, and the supervisor's when the district has them
    QString datborr;
    QString semepid;
    QString category;
    QList<SprayedHouseLine> houses;
};

struct BulletinPrintout
{
    QString printedAt;     // QRLabel4
    QString operationLine; // qrlPeriodo
    QList<BulletinPrintRow> bulletins;
};

// The rows of those bulletins, in the order given: a bulletin named twice prints twice, one that
// does not exist is left out. Two statements whatever the number of bulletins (the headers with
// their area and staff names, then every house), grouped here. Throws DbError.
QList<BulletinPrintRow> readBulletinPrintRows(vetra::db::Database &db, const QList<BulletinKey> &bulletins);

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
