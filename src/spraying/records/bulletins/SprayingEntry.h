#pragma once
// What the one-screen bulletin entry needs of the records beyond the header and house rules: the
// code of the house it saves together with its header, the canine-survey samples a house may
// name, and the search for sprayed houses of the district's bulletins.

#include "spraying/records/bulletins/BulletinKey.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::spraying {

// The code of the bulletin's next house, taken inside the caller's transaction: the bulletin's
// houses are locked (as every house insert locks them), so a second workstation adding a house
// to the same bulletin waits for this save and then reads its letter. Throws BulletinFull past
// "T".
QString takeNextHouseCode(vetra::db::Database &db, const BulletinKey &bulletin);

// A canine-survey sample (zk740042) as a sprayed house takes its address.
struct SurveySample
{
    QString owner;       // nompropri
    QString block;       // numquart
    QVariant codlograd;
    QVariant seqlograd;
    QString tipolograd;
    QString desclograd;
    QVariant numendprop;
    QString aptocomprop;
};
// The samples of code in inquiry numinca and the district (one, or none when it is unknown).
QList<SurveySample> surveySamples(vetra::db::Database &db, const QVariant &numinca, int nridedis,
                                  const QString &codamostra);

// The search of sprayed houses: by bulletin number, block, part of the owner's name or part of
// the street name, and the house number. field is the index of the search list (-1: none).
struct HouseSearch
{
    enum Field { None = -1, Bulletin = 0, Block = 1, Owner = 2, Street = 3 };
    int field = None;
    QString text;
    QString number;
};
// Opens query on the houses of the district's bulletins in the operation that match, with the
// columns numbole, numquat, nomprop, deslogr, numende, seqbole, tiplogr and numapto. A bulletin
// or house number that is no number matches nothing.
void openHouseSearch(vetra::db::Query &query, int nridedis, int numIdtoOper, const HouseSearch &search);

// Who inserted and who last changed a bulletin, as the bulletin screens' "Informações..." tells
// it (names of the district's staff): "Registro inserido pelo usuário,<name> na data <when>",
// followed, when the header was changed, by ". ", a line break and "Alterado pelo usuário, <name>
// na data <when>". Empty when no typist is recorded.
QString bulletinAuthorship(vetra::db::Database &db, int nridedis, const QVariant &numdigi, const QDateTime &datdigi,
                           const QVariant &modificadoPor, const QDateTime &modificadiEm);

} // namespace vetra::spraying
