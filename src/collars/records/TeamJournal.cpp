/*
 * Builds the read statements the collar screens run against the stock journal Coleira_transacoes
 * and the staff table zk740006. Each open method clears the caller's query, adds the statement
 * line by line, binds its parameters and opens it, so one query can be reused and holds only the
 * latest result. Every journal read keeps only status_registro 'ATIVO' rows of one district. It
 * joins staff rows by district and code with left joins, so a journal row whose recorder or leader
 * has no staff row still appears, with a null name.
 */
#include "collars/records/TeamJournal.h"

#include "collars/records/StockMove.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::collars {

// Returned as separate clauses that end in where 1=1, so a caller can append "and ..." conditions
// without checking whether one came before. The left join keeps staff rows whose district has no
// match, with a null distrito.
QStringList TeamJournal::staffSearchStatement()
{
    return {QStringLiteral("select a.cdauxsan, a.Controle, upper(a.nmauxsan) as nmauxsan, "
                           "substr(b.Descricao, 7, 20) as distrito"),
            QStringLiteral("from zk740006 a"), QStringLiteral("left join distrito b on (a.nridedis = b.codJVX)"),
            QStringLiteral("where 1=1")};
}

// Both branches give the ready counts the same column names, so readers use one set of field names
// whether absolute is true or not.
void TeamJournal::openTeamOperations(db::Query &query, int district, int leader, const QString &word, bool absolute)
{
    query.clear();
    if (absolute) {
        query.add(QStringLiteral("select ct.id_coleira_transacoes, abs(ct.qt_coleira_pequena_pronta) as qt_coleira_pequena_pronta,"));
        query.add(QStringLiteral("  abs(ct.qt_coleira_media_pronta) as qt_coleira_media_pronta,"));
        query.add(QStringLiteral("  abs(ct.qt_coleira_grande_pronta) as qt_coleira_grande_pronta,"));
    } else {
        query.add(QStringLiteral("select ct.id_coleira_transacoes, ct.qt_coleira_pequena_pronta,"));
        query.add(QStringLiteral("  ct.qt_coleira_media_pronta, ct.qt_coleira_grande_pronta,"));
    }
    query.add(QStringLiteral("  ct.InseridoEm, ct.cdauxsan, ct.dataOperacao, usu.nmauxsan as quemInseriuRegistro,"));
    query.add(QStringLiteral("  eq.nmauxsan as equipe"));
    query.add(QStringLiteral("from Coleira_transacoes ct"));
    // Two joins to the same staff table, each matched within the journal row's district: usu
    // through inseridoPor for the recorder, eq through cdauxsan for the leader.
    query.add(QStringLiteral("left join zk740006 usu on (usu.nridedis = ct.nridedis and usu.cdauxsan = ct.inseridoPor)"));
    query.add(QStringLiteral("left join zk740006 eq on (eq.nridedis = ct.nridedis and eq.cdauxsan = ct.cdauxsan)"));
    query.add(QStringLiteral("where ct.nridedis = :pnridedis and ct.operacao = :poperacao"));
    query.add(QStringLiteral("  and ct.status_registro = 'ATIVO' and ct.cdauxsan = :pcdauxsan"));
    query.add(QStringLiteral("order by ct.id_coleira_transacoes desc"));
    query.bind(QStringLiteral("pnridedis"), district);
    query.bind(QStringLiteral("poperacao"), word);
    query.bind(QStringLiteral("pcdauxsan"), leader);
    query.open();
}

// Unlike openTeamOperations it has no leader filter, so every active split of the district is
// listed, with both sets of size counts as stored.
void TeamJournal::openSplits(db::Query &query, int district)
{
    query.clear();
    query.add(QStringLiteral("select ct.id_coleira_transacoes, ct.qt_coleira_pequena, ct.qt_coleira_media,"));
    query.add(QStringLiteral("  ct.qt_coleira_grande, ct.qt_coleira_pequena_pronta, ct.qt_coleira_media_pronta,"));
    query.add(QStringLiteral("  ct.qt_coleira_grande_pronta, ct.operacao, ct.InseridoEm, usu.nmauxsan"));
    query.add(QStringLiteral("from Coleira_transacoes ct"));
    query.add(QStringLiteral("left join zk740006 usu on (usu.nridedis = ct.nridedis and usu.cdauxsan = ct.inseridoPor)"));
    query.add(QStringLiteral("where ct.nridedis = :pnridedis and ct.operacao = :poperacao"));
    query.add(QStringLiteral("  and ct.status_registro = 'ATIVO'"));
    query.add(QStringLiteral("order by ct.id_coleira_transacoes desc"));
    query.bind(QStringLiteral("pnridedis"), district);
    query.bind(QStringLiteral("poperacao"), operation::split);
    query.open();
}

void TeamJournal::openTeamHistory(db::Query &query, int district, int leader)
{
    query.clear();
    query.add(QStringLiteral("select ct.nridedis, substr(dis.Descricao, 13) as distrito, ct.cdauxsan, eq.nmauxsan as equipe,"));
    query.add(QStringLiteral("abs(ct.qt_coleira_pequena_pronta) as qt_coleira_pequena_pronta,"));
    query.add(QStringLiteral("abs(ct.qt_coleira_media_pronta) as qt_coleira_media_pronta,"));
    query.add(QStringLiteral("abs(ct.qt_coleira_grande_pronta) as qt_coleira_grande_pronta,"));
    query.add(QStringLiteral("ct.operacao, ct.status_registro, ct.inseridoPor, usu.nmauxsan as qemInseriu, ct.InseridoEm,"));
    query.add(QStringLiteral("ct.modificadoPor, ct.modificadoEM, ct.dataOperacao"));
    query.add(QStringLiteral("from Coleira_transacoes ct"));
    query.add(QStringLiteral("left join distrito dis on (ct.nridedis = dis.codJVX)"));
    query.add(QStringLiteral("left join zk740006 eq on (ct.cdauxsan = eq.cdauxsan and ct.nridedis = eq.nridedis)"));
    query.add(QStringLiteral("left join zk740006 usu on (ct.inseridoPor = usu.cdauxsan and ct.nridedis = usu.nridedis)"));
    query.add(QStringLiteral("where ct.cdauxsan = :pcdauxsan and ct.nridedis = :pnridedis and ct.status_registro = 'ATIVO'"));
    // Batch receipts and splits are excluded with two inequality tests bound to the operation
    // constants; every other active operation of the leader is listed.
    query.add(QStringLiteral("and ct.operacao <> :precebimento and ct.operacao <> :pfracionou"));
    // In the order the movements were written.
    query.add(QStringLiteral("order by ct.id_coleira_transacoes"));
    query.bind(QStringLiteral("pcdauxsan"), leader);
    query.bind(QStringLiteral("pnridedis"), district);
    query.bind(QStringLiteral("precebimento"), operation::batchReceipt);
    query.bind(QStringLiteral("pfracionou"), operation::split);
    query.open();
}

} // namespace vetra::collars
