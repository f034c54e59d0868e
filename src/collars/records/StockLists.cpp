/*
 * Opens the coleira_saldo and coleira_banco rows shown for a district's collar stock. The
 * district's own row is the one with a null cdauxsan, and team rows carry a cdauxsan. District
 * totals and team rows share the same column list and joins. Team rows add each team's remaining
 * collars from the TeamFiguresTable statement, joined in as a subquery. Each function taking a
 * Query clears it, builds, binds and opens it.
 */
#include "collars/records/StockLists.h"

#include "collars/records/TeamFigures.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::collars {

namespace {

// The team join matches on both team code and district, so each stock row gets its own team's
// name.
const QString stockColumns = QStringLiteral(
    "select cols.id_coleira_saldo, cols.nridedis, dis.Descricao, cols.cdauxsan, upper(eq.nmauxsan) as nmauxsan, "
    "cols.qt_coleira_pequena_pronta, cols.qt_coleira_media_pronta, cols.qt_coleira_grande_pronta");
const QString stockFrom = QStringLiteral(
    "from coleira_saldo cols "
    "left join zk740006 eq on (cols.cdauxsan = eq.cdauxsan and cols.nridedis = eq.nridedis) "
    "left join distrito dis on (cols.nridedis = dis.codJVX)");

} // namespace

Collars StockLists::districtReady(db::Database &db, int district)
{
    db::Query q(db);
    q.add(QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta"));
    // Only an active district row is read, and with no such row a default-constructed Collars is
    // returned.
    q.add(QStringLiteral("from coleira_saldo where status_registro = 'ATIVO' and cdauxsan is null"));
    q.add(QStringLiteral("and nridedis = :pnridedis"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    if (q.isEmpty())
        return {};
    // Only the first row is read.
    return {q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()};
}

bool StockLists::hasDistrictRow(db::Database &db, int district)
{
    db::Query q(db);
    // There is no status condition here, so an inactive district row also counts as existing.
    q.setSql(QStringLiteral("select id_coleira_saldo from coleira_saldo where nridedis = :pnridedis and cdauxsan is null"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    return !q.isEmpty();
}

void StockLists::openDistrictRow(db::Query &query, int district)
{
    query.clear();
    query.add(QStringLiteral("select id_coleira_saldo, qt_coleira_pequena_pronta, qt_coleira_media_pronta, "
                             "qt_coleira_grande_pronta"));
    query.add(QStringLiteral("from coleira_saldo where cdauxsan is null and nridedis = :pnridedis"));
    query.bind(QStringLiteral("pnridedis"), district);
    query.open();
}

void StockLists::openDistrictTotals(db::Query &query, int district)
{
    query.clear();
    query.add(stockColumns);
    query.add(stockFrom);
    query.add(QStringLiteral("where cols.nridedis = :pnridedis and cols.cdauxsan is null"));
    query.bind(QStringLiteral("pnridedis"), district);
    query.open();
}

void StockLists::openTeamRows(db::Query &query, int district, const QDate &finalDate)
{
    // Every team's figures come from one aggregated statement joined to the stock rows.
    const TeamFiguresTable figures(district, finalDate);
    query.clear();
    query.add(stockColumns + QStringLiteral(", COALESCE(fig.remanescenteP, 0) as ColeirasRemanecentesP, "
                                            "COALESCE(fig.remanescenteM, 0) as coleirasRemanecentesM, "
                                            "COALESCE(fig.remanescenteG, 0) as coleirasRemanecentesG"));
    query.add(stockFrom);
    // A team with no figures gets nulls from the left join, which the COALESCEs above turn into 0.
    query.add(QStringLiteral("left join (") + figures.sql() + QStringLiteral(") fig on (fig.cdauxsan = cols.cdauxsan)"));
    query.add(QStringLiteral("where cols.nridedis = :pnridedis and cols.cdauxsan is not null"));
    query.add(QStringLiteral("order by cols.cdauxsan"));
    query.bind(QStringLiteral("pnridedis"), district);
    // The subquery's parameters are bound into this same query because its SQL is inlined into the
    // statement.
    figures.bindTo(query);
    query.open();
}

void StockLists::openBankTotals(db::Query &query, int district)
{
    query.clear();
    // sum over no rows is null, so COALESCE makes a district without active bank rows read 0 for
    // each size.
    query.add(QStringLiteral("select COALESCE(sum(Qt_Coleira_Pequena_Pronta), 0) as qt_coleira_pequena_pronta, "
                             "COALESCE(sum(Qt_Coleira_Media_Pronta), 0) as qt_coleira_media_pronta, "
                             "COALESCE(sum(Qt_Coleira_Grande_Pronta), 0) as qt_coleira_grande_pronta"));
    query.add(QStringLiteral("from coleira_banco where nridedis = :pdistrito and Status_Registro = :pativo"));
    query.bind(QStringLiteral("pdistrito"), district);
    query.bind(QStringLiteral("pativo"), QStringLiteral("ATIVO"));
    query.open();
}

} // namespace vetra::collars
