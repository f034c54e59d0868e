/*
 * Loads a reusable query with one step of the bulletin drill-down: the areas of a district, the
 * blocks of an area, the bulletins of an area in a campaign, then the units of one bulletin. Each
 * call closes and clears the query before adding its lines and binds, so one query object can
 * serve every step in turn.
 */
#include "larval/records/bulletins/BulletinBrowsing.h"

#include "platform/db/Query.h"

namespace vetra::larval::browsing {

Module moduleOf(int vModulo)
{
    switch (vModulo) {
    case 1:
        return Module::Survey;
    case 2:
        return Module::Treatment;
    default:
        return Module::None;
    }
}

void areas(vetra::db::Query &query, const QVariant &district)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select nrideaab, dsideaab from zk740030"));
    query.add(QStringLiteral("where nridedis = :pnridedis"));
    query.add(QStringLiteral("order by nrideaab"));
    query.bind(QStringLiteral("pnridedis"), district);
}

void blocks(vetra::db::Query &query, const QVariant &area)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select cdquactm, nrsetctm as \"Setor CTM\", cdzonctm as \"Zona CTM\","));
    query.add(QStringLiteral("nrsetcen as \"Setor Censitário\" from zk740008"));
    query.add(QStringLiteral("where nrideaab = :pnrideaab"));
    query.add(QStringLiteral("order by cdquactm"));
    query.bind(QStringLiteral("pnrideaab"), area);
}

// The header (b) is joined to its units (u) only so a block can be matched against the units.
// distinct folds the several units of one bulletin back into one row.
void bulletins(vetra::db::Query &query, Module module, const QVariant &campaign, const QVariant &area,
               const std::optional<QVariant> &block)
{
    query.close();
    query.clear();
    // Survey reads zk740002 and zk740003. Any module other than Survey, None included, falls to
    // the treatment tables.
    if (module == Module::Survey) {
        query.add(QStringLiteral("select distinct b.nrideati, b.cdauxsan, b.cdsupati, b.nridesep, b.dtreaati,"));
        query.add(QStringLiteral("b.cddigati, b.dtdigati"));
        query.add(QStringLiteral("from zk740002 b join zk740003 u"));
        query.add(QStringLiteral("on u.nridepes = b.nridepes and u.nrideati = b.nrideati"));
        query.add(QStringLiteral("where b.nridepes = :pnridepes and b.nrideaab = :pnrideaab"));
        if (block)
            query.add(QStringLiteral("and u.cdquactm = :pcdquactm"));
        query.add(QStringLiteral("order by b.nrideati"));
        query.bind(QStringLiteral("pnridepes"), campaign);
    } else {
        query.add(QStringLiteral("select distinct b.nrideatt, b.tpidetra, b.cdauxsan, b.cdsupatt, b.nridesep,"));
        query.add(QStringLiteral("b.dtreaatt, b.cddigatt, b.dtdigatt"));
        query.add(QStringLiteral("from zk740011 b join zk740012 u"));
        query.add(QStringLiteral("on u.nridetra = b.nridetra and u.nrideatt = b.nrideatt"));
        query.add(QStringLiteral("where b.nridetra = :pnridetra and b.nrideaab = :pnrideaab"));
        if (block)
            query.add(QStringLiteral("and u.cdquactm = :pcdquactm"));
        query.add(QStringLiteral("order by b.nrideatt"));
        query.bind(QStringLiteral("pnridetra"), campaign);
    }
    // The area and block binds are shared by both branches because both statements name them
    // :pnrideaab and :pcdquactm.
    query.bind(QStringLiteral("pnrideaab"), area);
    if (block)
        query.bind(QStringLiteral("pcdquactm"), *block);
}

void units(vetra::db::Query &query, Module module, const QVariant &campaign, const QVariant &bulletin)
{
    query.close();
    query.clear();
    // Units of a survey bulletin come in sample order (nrideamo), those of a treatment in place
    // order (nrideloc).
    if (module == Module::Survey) {
        query.add(QStringLiteral("select * from zk740003"));
        query.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati"));
        query.add(QStringLiteral("order by nrideamo"));
        query.bind(QStringLiteral("pnridepes"), campaign);
        query.bind(QStringLiteral("pnrideati"), bulletin);
    } else {
        query.add(QStringLiteral("select * from zk740012"));
        query.add(QStringLiteral("where nridetra = :pnridetra and nrideatt = :pnrideatt"));
        query.add(QStringLiteral("order by nrideloc"));
        query.bind(QStringLiteral("pnridetra"), campaign);
        query.bind(QStringLiteral("pnrideatt"), bulletin);
    }
}

} // namespace vetra::larval::browsing
