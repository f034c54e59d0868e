#include "collars/records/TeamFigures.h"

#include "platform/db/Query.h"

namespace vetra::collars {

TeamFigures teamFigures(db::Database &db, int district, int leader, const QDate &finalDate)
{
    db::Query q(db);
    q.add(QStringLiteral("select f.operacao, sum(f.p) as p, sum(f.m) as m, sum(f.g) as g from ("));
    q.add(QStringLiteral("  select operacao, qt_coleira_pequena_pronta as p, qt_coleira_media_pronta as m,"));
    q.add(QStringLiteral("    qt_coleira_grande_pronta as g"));
    q.add(QStringLiteral("  from Coleira_transacoes"));
    q.add(QStringLiteral("  where nridedis = :pnridedis and cdauxsan = :pcdauxsan and status_registro = 'ATIVO'"));
    q.add(QStringLiteral("    and operacao in (:pliberacao, :pperda, :pdevolucao, :pajuste)"));
    q.add(QStringLiteral("    and dataOperacao <= :plimite"));
    q.add(QStringLiteral("  union all"));
    q.add(QStringLiteral("  select :puso as operacao,"));
    q.add(QStringLiteral("    case when a.tamanhoColeira = 'P' then 1 else 0 end as p,"));
    q.add(QStringLiteral("    case when a.tamanhoColeira = 'M' then 1 else 0 end as m,"));
    q.add(QStringLiteral("    case when a.tamanhoColeira = 'G' then 1 else 0 end as g"));
    q.add(QStringLiteral("  from zk740042 a"));
    q.add(QStringLiteral("  inner join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"));
    q.add(QStringLiteral("    and a.numboletim = b.numboletim)"));
    q.add(QStringLiteral("  where b.numsuperv = :pcdauxsan and b.numdistrito = :pnridedis"));
    q.add(QStringLiteral("    and a.tamanhoColeira in ('P', 'M', 'G') and b.dtcoleta <= :plimite"));
    q.add(QStringLiteral(") f group by f.operacao"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.bind(QStringLiteral("pcdauxsan"), leader);
    q.bind(QStringLiteral("pliberacao"), operation::releaseToTeam);
    q.bind(QStringLiteral("pperda"), operation::loss);
    q.bind(QStringLiteral("pdevolucao"), operation::teamReturn);
    q.bind(QStringLiteral("pajuste"), operation::adjustment);
    q.bind(QStringLiteral("puso"), QStringLiteral("Uso"));
    q.bind(QStringLiteral("plimite"), QDateTime(finalDate, QTime(23, 59)));
    q.open();

    TeamFigures figures;
    for (q.first(); !q.eof(); q.next()) {
        const QString word = q.field(QStringLiteral("operacao")).asString();
        const Collars sum{q.field(QStringLiteral("p")).asInt(), q.field(QStringLiteral("m")).asInt(),
                          q.field(QStringLiteral("g")).asInt()};
        if (word == operation::releaseToTeam)
            figures.delivered = sum;
        else if (word == operation::loss)
            figures.lost = sum.abs();
        else if (word == operation::teamReturn)
            figures.returned = sum.abs();
        else if (word == operation::adjustment)
            figures.adjusted = sum.abs();
        else
            figures.used = sum;
    }
    return figures;
}

} // namespace vetra::collars
