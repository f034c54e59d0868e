#pragma once
// The blocks with the names of their type, status and cycle, read through one statement with
// joins (never a look-up per row): the search, the report and the export all start here.

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vetra::registers {

class BlockList
{
public:
    // "select a.nridedis, a.nrideaab, a.nrsetctm, a.cdquactm, a.cdzonctm, a.nrsetcen, a.coo_x,
    // a.coo_y, tipo, status, ciclo from zk740008 a" with the three catalogue joins (aliases b, c, d),
    // followed by " where 1=1" for the caller's " and ..." conditions.
    static QStringList selectLines();
    // The three left joins of the catalogues onto zk740008 a.
    static QStringList catalogueJoins();

    // The condition that keeps a district user to the own district ("" for the central level),
    // on column, its value put into params as "pnridedis".
    static QString districtCondition(const QString &column, QVariantMap &params);
};

} // namespace vetra::registers
