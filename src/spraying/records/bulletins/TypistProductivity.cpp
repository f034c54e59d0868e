/*
 * Builds the typist productivity list as one grouped statement over operations, their bulletins,
 * the bulletins' houses and the staff names, and returns it as an in-memory table. Each optional
 * filter part adds its condition and its bind under the same test, so the statement and its bound
 * values stay in step.
 */
#include "spraying/records/bulletins/TypistProductivity.h"

#include "platform/db/Query.h"

namespace vetra::spraying {

vetra::report::MemoryTable typistProductivityRows(vetra::db::Database &db, const TypistProductivityFilter &filter)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select CAST(a.num_idto_oper AS VARCHAR(10)) || ' - ' || COALESCE(a.des_oper, '') as descricao_operacao,"));
    q.add(QStringLiteral(" a.num_idto_oper, b.numbole, b.nridedis, h.Descricao as descricao_distrito, b.areabrg, b.datborr,"));
    q.add(QStringLiteral(" b.numdigi, b.datdigi, d.nmauxsan, b.modificadoPor, b.modificadiEm, e.nmauxsan as Desc_modificadoPor,"));
    // Counting a column of the house table counts only matched houses, so a bulletin without
    // houses, or an operation without bulletins, shows 0.
    q.add(QStringLiteral(" count(c.num_idto_oper) as qt_item"));
    // The bulletin conditions stay in the join, so an operation without bulletins still prints.
    QString bulletins = QStringLiteral("from zk740050 a left outer join zk740051 b on (a.num_idto_oper = b.num_idto_oper"
                                       " and b.datdigi between :pInicio and :pFim");
    // A district user's own district wins over the chosen one: ownDistrict 4 with district 7 gives
    // 4. -1 arises only when neither is set, and then nothing is added or bound.
    const int district = filter.ownDistrict != 0 ? filter.ownDistrict : filter.district.value_or(-1);
    if (filter.ownDistrict != 0 || filter.district)
        bulletins += QStringLiteral(" and b.nridedis = :pDistrito");
    q.add(bulletins + QLatin1Char(')'));
    q.add(QStringLiteral("left outer join zk740052 c on (b.num_idto_oper = c.num_idto_oper and b.numbole = c.numbole"
                         " and b.nridedis = c.nridedis)"));
    q.add(QStringLiteral("left outer join zk740006 d on (b.numdigi = d.cdauxsan and b.nridedis = d.nridedis)"));
    q.add(QStringLiteral("left outer join zk740006 e on (b.modificadoPor = e.cdauxsan and b.nridedis = e.nridedis)"));
    q.add(QStringLiteral("left outer join distrito h on (h.codJVX = b.nridedis)"));
    // The operation filter applies to the operation table itself, so it keeps the outer join to
    // bulletins intact.
    if (filter.operation)
        q.add(QStringLiteral("where a.num_idto_oper = :pOperacao"));
    // b.numbole is among the grouped columns, so each bulletin keeps a row of its own with its own
    // house count.
    q.add(QStringLiteral("group by a.num_idto_oper, a.des_oper, b.nridedis, h.Descricao, b.areabrg, b.datborr, b.numdigi,"
                         " b.datdigi, d.nmauxsan, b.modificadoPor, b.modificadiEm, e.nmauxsan, b.numbole"));
    // A typist's bulletins of a district together, so each typist's group and count is whole.
    q.add(QStringLiteral("order by a.num_idto_oper, b.nridedis, b.numdigi, b.numbole"));
    q.bind(QStringLiteral("pInicio"), QDateTime(filter.from, QTime(0, 0)));
    // For a last day of 31/03 the bound end is 31/03 23:59:59, which takes in that whole day.
    q.bind(QStringLiteral("pFim"), QDateTime(filter.to, QTime(23, 59, 59)));
    if (filter.ownDistrict != 0 || filter.district)
        q.bind(QStringLiteral("pDistrito"), district);
    if (filter.operation)
        q.bind(QStringLiteral("pOperacao"), *filter.operation);
    q.open();
    return vetra::report::MemoryTable::fromQuery(q);
}

} // namespace vetra::spraying
