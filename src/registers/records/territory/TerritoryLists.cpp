/*
 * Writes the SQL for the territorial lists into a query the caller owns. The first three functions
 * also open the query; selectWeeksOfYear leaves opening to the caller.
 */
#include "registers/records/territory/TerritoryLists.h"

#include "platform/db/Query.h"

namespace vetra::registers {

void TerritoryLists::openDistrictAreas(vetra::db::Query &q, int district)
{
    // Only this function closes and clears the query first, so it can be reused for another
    // district; the others append to whatever text the query already holds.
    q.close();
    q.clear();
    q.add(QStringLiteral("select nrideaab, dsideaab,"));
    q.add(QStringLiteral("nrantaab, tmideaab"));
    q.add(QStringLiteral("from zk740030"));
    q.add(QStringLiteral("where nridedis = :pnridedis"));
    q.add(QStringLiteral("order by nrideaab"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
}

void TerritoryLists::openCensusDistricts(vetra::db::Query &q, const QVariant &onlyDistrict)
{
    q.add(QStringLiteral("select codJVX, Descricao from distrito"));
    // A null onlyDistrict lists every code from 1000 to 9000; any other value selects exactly that
    // one code.
    if (onlyDistrict.isNull()) {
        q.add(QStringLiteral("where codJVX between 1000 and 9000"));
    } else {
        q.add(QStringLiteral("where codJVX = :pcodjvx"));
        q.bind(QStringLiteral("pcodjvx"), onlyDistrict);
    }
    q.add(QStringLiteral("order by codJVX"));
    q.open();
}

void TerritoryLists::openCensusAreas(vetra::db::Query &q, int numInca)
{
    q.add(QStringLiteral("select cen.NumInca, cen.NumDistrito, cen.CodCen, cen.Nome, cen.Descricao, cen.RG,"));
    q.add(QStringLiteral("dist.Descricao as DescDistrito"));
    q.add(QStringLiteral("from Censitario cen"));
    // The left join keeps census areas whose district has no row in distrito; their DescDistrito
    // is then null.
    q.add(QStringLiteral("left join distrito dist on (cen.NumDistrito = dist.codJVX)"));
    q.add(QStringLiteral("where cen.NumInca = :pnuminca"));
    // The district groups need their rows together.
    q.add(QStringLiteral("order by cen.NumDistrito, cen.CodCen"));
    q.bind(QStringLiteral("pnuminca"), numInca);
    q.open();
}

void TerritoryLists::selectWeeksOfYear(vetra::db::Query &query, int year)
{
    // Bound but not opened: the caller may add to the query before opening it.
    query.add(QStringLiteral("select * from ZK740007 where nrideano = :pnrideano"));
    query.add(QStringLiteral("order by nridesep"));
    query.bind(QStringLiteral("pnrideano"), year);
}

} // namespace vetra::registers
