/*
 * Confirms a district's receipt of an allotment and opens the lists of what still waits for a
 * district. receiveAllotment works inside one transaction: a conditional update first claims the
 * allotment, then a read fetches its quantity and batch through the link table, and
 * applyStockOperation books them as a batch receipt. The transaction is committed only after every
 * step has succeeded, because each refusal throws before tx.commit(). Each list function discards
 * whatever the caller's query held, builds its own statement, binds the district and opens it,
 * leaving the rows for the caller to read.
 */
#include "collars/records/CollarReceipt.h"

#include "collars/records/StockMove.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::collars {

namespace {

// Both refusals in receiveAllotment use this one message, so a lost race and a missing or inactive
// batch look the same to the user.
const QString notFound = QStringLiteral("Registro não encontrado.");

} // namespace

qint64 receiveAllotment(db::Database &db, qint64 allotmentKey, int district, int user)
{
    db::Transaction tx(db, db::Transaction::takesLocks);
    // Claimed first, conditional on still waiting: a second workstation waits here for this
    // transaction and then finds nothing to claim.
    db::Query claim(db);
    claim.setSql(QStringLiteral("update Coleira_Distrito set confirma_recebimento_distrito = 'SIM' "
                                "where Id_Coleira_Distrito = :pid and CodDistrito = :pdistrito "
                                "and Status_Registro = 'ATIVO' and confirma_recebimento_distrito is null"));
    claim.bind(QStringLiteral("pid"), allotmentKey);
    claim.bind(QStringLiteral("pdistrito"), district);
    // exec() gives the number of rows changed. It is 0 when the key is unknown, belongs to another
    // district, is inactive or was already confirmed, so only the first confirmation gets past
    // this check.
    if (claim.exec() != 1)
        throw StockRefused(notFound);

    db::Query row(db);
    // Both joins are left joins, so a missing link or batch still returns the row, with a null
    // Status_Registro. That null fails the 'ATIVO' test below, so such an allotment is refused.
    row.setSql(QStringLiteral("select colDist.Quantidade_Coleira, link.id_coleira_lote, lote.Status_Registro "
                              "from Coleira_Distrito colDist "
                              "left join Coleira_Lote_Coleira_Distrito link on (link.Id_Coleira_Distrito = colDist.Id_Coleira_Distrito) "
                              "left join coleira_lote lote on (lote.Id_Coleira_Lote = link.id_coleira_lote) "
                              "where colDist.Id_Coleira_Distrito = :pid"));
    row.bind(QStringLiteral("pid"), allotmentKey);
    row.open();
    if (row.isEmpty() || row.field(QStringLiteral("Status_Registro")).asString() != QLatin1String("ATIVO"))
        throw StockRefused(notFound);
    // The full Quantidade_Coleira is credited, and the journal key it returns is what the caller
    // gets back.
    const qint64 key = applyStockOperation(db, batchReceipt(district, row.field(QStringLiteral("id_coleira_lote")).asVariant(),
                                                            allotmentKey, row.field(QStringLiteral("Quantidade_Coleira")).asInt(),
                                                            user));
    tx.commit();
    return key;
}

void listWaitingAllotments(db::Query &query, int district)
{
    // The quantity right-aligned in 5 characters, written the same way on both engines.
    const QString free = QStringLiteral("CAST(colDist.Quantidade_Coleira - colDist.Qt_Coleira_despencada_equipe AS VARCHAR(12))");
    // close() and clear() come first because the caller's query may still hold an earlier
    // statement and its bindings.
    query.close();
    query.clear();
    query.add(QStringLiteral("select lote.Id_Coleira_Lote, colDist.Id_Coleira_Distrito, colDist.CodDistrito,"));
    query.add(QStringLiteral("  colDist.Quantidade_Coleira, lote.Numero_Lote, lote.Fabricante, lote.Data_Validade,"));
    // The free quantity is padded with four spaces and five characters are cut from position
    // length(free). For example, "37" becomes "    37", and substr from 2 gives "   37". Values of
    // five or more characters are kept whole.
    query.add(QStringLiteral("  'QT.:' || CASE WHEN length(%1) >= 5 THEN %1 ELSE substr('    ' || %1, length(%1), 5) END"
                             "  || ', LOTE:' || COALESCE(lote.Numero_Lote, '') || ', FABRIC.:' || COALESCE(lote.Fabricante, '')"
                             "  as lista")
                  .arg(free));
    query.add(QStringLiteral("from Coleira_Lote_Coleira_Distrito link"));
    query.add(QStringLiteral("left join coleira_lote lote on (lote.Id_Coleira_Lote = link.id_coleira_lote)"));
    query.add(QStringLiteral("left join Coleira_Distrito colDist on (colDist.Id_Coleira_Distrito = link.Id_Coleira_Distrito)"));
    query.add(QStringLiteral("where colDist.CodDistrito = :pdistrito and colDist.Status_Registro = 'ATIVO'"));
    // A null confirmation means the district has not received the allotment yet. receiveAllotment
    // sets it to 'SIM', which drops the row from this list.
    query.add(QStringLiteral("  and lote.Status_Registro = 'ATIVO' and colDist.confirma_recebimento_distrito is null"));
    query.add(QStringLiteral("order by colDist.Id_Coleira_Distrito"));
    query.bind(QStringLiteral("pdistrito"), district);
    query.open();
}

void listWaitingDonations(db::Query &query, int district)
{
    query.close();
    query.clear();
    // The counts are shown without sign, whatever sign the journal row stores.
    query.add(QStringLiteral("select ct.id_coleira_transacoes, abs(ct.qt_coleira_pequena_pronta) as qt_coleira_pequena_pronta,"));
    query.add(QStringLiteral("  abs(ct.qt_coleira_media_pronta) as qt_coleira_media_pronta,"));
    query.add(QStringLiteral("  abs(ct.qt_coleira_grande_pronta) as qt_coleira_grande_pronta,"));
    query.add(QStringLiteral("  ct.nridedis_anterior, ct.nridedis_destino, ct.confirma_recebimento_distrito, ct.dataOperacao,"));
    query.add(QStringLiteral("  substr(dis.Descricao, 13, 60) as Distrito"));
    query.add(QStringLiteral("from Coleira_transacoes ct"));
    // Because this is a left join, a donation whose donor district has no match still appears,
    // with a null Distrito.
    query.add(QStringLiteral("left join distrito dis on (dis.codJVX = ct.nridedis_anterior)"));
    query.add(QStringLiteral("where ct.status_registro = 'ATIVO' and ct.operacao = :poperacao and ct.nridedis_destino = :pdistrito"));
    query.add(QStringLiteral("order by ct.id_coleira_transacoes"));
    query.bind(QStringLiteral("poperacao"), operation::donation);
    query.bind(QStringLiteral("pdistrito"), district);
    query.open();
}

} // namespace vetra::collars
