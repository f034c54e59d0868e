/*
 * Builds one aggregated select that gives collar counts by size for each team leader of a
 * district, up to a final date, and reads one leader's row into TeamFigures. Journal rows of four
 * operations and bulletin samples are put through a union into one shape: leader, operation and
 * P/M/G counts. These are summed per leader and operation, then folded into one row per leader
 * with a column per figure and size. sql and bindTo go together on the same TeamFiguresTable,
 * since bindTo sets exactly the :pfig parameters the statement names.
 */
#include "collars/records/TeamFigures.h"

#include "platform/db/Query.h"

#include <QStringList>

namespace vetra::collars {

namespace {

// The operation label every sample row of the union receives through :pfigUso, so the outer case
// expressions can tell field use apart from the journal operations.
const QString usedWord = QStringLiteral("Uso");

// Per size: the column suffix and the journal's ready column.
struct SizeColumns
{
    const char *suffix;
    const char *sum;
};
// Drives the loop in sql: for size P the figures read t.p and are named entregueP, perdidaP and so
// on, the names teamFigures reads back.
constexpr SizeColumns sizes[] = {{"P", "p"}, {"M", "m"}, {"G", "g"}};

} // namespace

TeamFiguresTable::TeamFiguresTable(int district, const QDate &finalDate, std::optional<int> leader)
    : m_district(district)
    , m_finalDate(finalDate)
    , m_leader(leader)
{
}

QString TeamFiguresTable::sql() const
{
    // The sums per leader and operation first: a figure is the absolute value of its sum, not a
    // sum of absolute values.
    QStringList figures;
    // Example for one leader, size P: a release of 10, losses stored as -2 and +1, three P
    // samples. The inner level gives Libera 10, Perda -1 and Uso 3, so entregueP 10, perdidaP 1,
    // utilizadaP 3, and remanescenteP 10 - 1 - 3 = 6.
    for (const SizeColumns &s : sizes) {
        const QString col = QStringLiteral("t.") + QLatin1String(s.sum);
        const QString suffix = QLatin1String(s.suffix);
        figures << QStringLiteral("sum(case when t.operacao = :pfigLibera then %1 else 0 end) as entregue%2").arg(col, suffix)
                << QStringLiteral("sum(case when t.operacao = :pfigPerda then abs(%1) else 0 end) as perdida%2").arg(col, suffix)
                << QStringLiteral("sum(case when t.operacao = :pfigDevolucao then abs(%1) else 0 end) as devolvida%2")
                       .arg(col, suffix)
                << QStringLiteral("sum(case when t.operacao = :pfigUso then abs(%1) else 0 end) as utilizada%2").arg(col, suffix)
                << QStringLiteral("sum(case when t.operacao = :pfigAjuste then abs(%1) else 0 end) as ajuste%2").arg(col, suffix)
                << QStringLiteral("sum(case when t.operacao = :pfigLibera then %1 when t.operacao = :pfigAjuste then abs(%1) "
                                  "else -abs(%1) end) as remanescente%2")
                       .arg(col, suffix);
    }
    // Each half of the union filters by leader on its own column, so both get a clause or neither
    // does; with no leader the select covers every leader of the district.
    const QString journalLeader = m_leader ? QStringLiteral(" and cdauxsan = :pfigEquipe") : QString();
    const QString bulletinLeader = m_leader ? QStringLiteral(" and b.numsuperv = :pfigEquipe") : QString();
    return QStringLiteral("select t.cdauxsan, ") + figures.join(QStringLiteral(", "))
           + QStringLiteral(
               " from ("
               "select f.cdauxsan, f.operacao, sum(f.p) as p, sum(f.m) as m, sum(f.g) as g from ("
               "select cdauxsan, operacao, qt_coleira_pequena_pronta as p, qt_coleira_media_pronta as m, "
               "qt_coleira_grande_pronta as g from Coleira_transacoes "
               "where nridedis = :pfigDistrito and status_registro = 'ATIVO' "
               "and operacao in (:pfigLibera, :pfigPerda, :pfigDevolucao, :pfigAjuste) and dataOperacao <= :pfigLimite")
           + journalLeader
           + QStringLiteral(
               " union all "
               "select b.numsuperv as cdauxsan, :pfigUso as operacao, "
               "case when a.tamanhoColeira = 'P' then 1 else 0 end as p, "
               "case when a.tamanhoColeira = 'M' then 1 else 0 end as m, "
               "case when a.tamanhoColeira = 'G' then 1 else 0 end as g "
               "from zk740042 a inner join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito "
               "and a.numboletim = b.numboletim) "
               "where b.numdistrito = :pfigDistrito and a.tamanhoColeira in ('P', 'M', 'G') and b.dtcoleta <= :pfigLimite")
           + bulletinLeader + QStringLiteral(") f group by f.cdauxsan, f.operacao) t group by t.cdauxsan");
}

// pfigEquipe is bound only with a leader, matching the only case in which sql writes it into the
// text.
void TeamFiguresTable::bindTo(db::Query &q) const
{
    q.bind(QStringLiteral("pfigDistrito"), m_district);
    if (m_leader)
        q.bind(QStringLiteral("pfigEquipe"), *m_leader);
    q.bind(QStringLiteral("pfigLibera"), operation::releaseToTeam);
    q.bind(QStringLiteral("pfigPerda"), operation::loss);
    q.bind(QStringLiteral("pfigDevolucao"), operation::teamReturn);
    q.bind(QStringLiteral("pfigAjuste"), operation::adjustment);
    q.bind(QStringLiteral("pfigUso"), usedWord);
    // The whole final day, up to 23:59.
    q.bind(QStringLiteral("pfigLimite"), QDateTime(m_finalDate, QTime(23, 59)));
}

// Restricted to leader, so at most one row comes back; remanescente is not read, as
// TeamFigures::remaining derives it from the five figures read here.
TeamFigures teamFigures(db::Database &db, int district, int leader, const QDate &finalDate)
{
    const TeamFiguresTable table(district, finalDate, leader);
    db::Query q(db);
    q.setSql(table.sql());
    table.bindTo(q);
    q.open();

    TeamFigures figures;
    // A leader with no movement or sample up to the date has no row, and the figures stay as
    // default-constructed.
    if (q.isEmpty())
        return figures;
    const auto read = [&q](const char *figure) {
        const QString name = QLatin1String(figure);
        return Collars{q.field(name + QLatin1Char('P')).asInt(), q.field(name + QLatin1Char('M')).asInt(),
                       q.field(name + QLatin1Char('G')).asInt()};
    };
    figures.delivered = read("entregue");
    figures.lost = read("perdida");
    figures.returned = read("devolvida");
    figures.used = read("utilizada");
    figures.adjusted = read("ajuste");
    return figures;
}

} // namespace vetra::collars
