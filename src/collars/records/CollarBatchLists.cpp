/*
 * Fills a caller's query with the read-only statements that the batch screens use over
 * coleira_lote and Coleira_Distrito. Each open method first empties the query through reset, then
 * gives it its text and bound values and opens it, so one query can be reused across lists.
 * available() instead runs a query of its own and copies its rows into Available values. The
 * allotment lists reach the district, the link row and the batch through left joins, so an
 * allotment with no link row still appears, with empty batch columns.
 */
#include "collars/records/CollarBatchLists.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::collars {

namespace {

// Closing and then clearing drops both the open result and the earlier text and bindings, so the
// add() calls in openBatch and openAllotments start from an empty statement and do not append to
// the previous one.
void reset(db::Query &query)
{
    query.close();
    query.clear();
}

} // namespace

void CollarBatchLists::openNone(db::Query &query)
{
    reset(query);
    // The condition is false for every row, so the query opens with the table's columns and no
    // records.
    query.setSql(QStringLiteral("select * from coleira_lote where 1=2"));
    query.open();
}

void CollarBatchLists::openActive(db::Query &query)
{
    reset(query);
    query.setSql(QStringLiteral("select * from coleira_lote where Status_Registro = 'ATIVO' order by Id_Coleira_Lote"));
    query.open();
}

void CollarBatchLists::openBatch(db::Query &query, qint64 batchKey)
{
    reset(query);
    query.add(QStringLiteral("select * from coleira_lote where Id_Coleira_Lote = :pid"));
    query.bind(QStringLiteral("pid"), batchKey);
    query.open();
}

void CollarBatchLists::openAll(db::Query &query)
{
    reset(query);
    query.setSql(QStringLiteral("select * from coleira_lote order by Id_Coleira_Lote"));
    query.open();
}

QStringList CollarBatchLists::searchStatement()
{
    return {QStringLiteral("select * from coleira_lote where Status_Registro = 'ATIVO'")};
}

QList<CollarBatchLists::Available> CollarBatchLists::available(db::Database &db)
{
    db::Query q(db);
    // The remainder is computed twice, once as a column and once as a filter. A batch that
    // received 100 and dispensed 60 lists 40, and one that received 100 and dispensed 100 is left
    // out.
    q.setSql(QStringLiteral("select Id_Coleira_Lote, Numero_Lote, Qt_Coleira_recebida - Qt_Coleira_dispencada as disponivel "
                            "from coleira_lote where Status_Registro = 'ATIVO' and Qt_Coleira_recebida - Qt_Coleira_dispencada > 0 "
                            "order by Id_Coleira_Lote"));
    q.open();
    QList<Available> rows;
    // Fields are read by position, so this must follow the order of the select list: key, number,
    // remainder.
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(0).asInt64(), q.field(1).asString(), q.field(2).asInt()});
    return rows;
}

void CollarBatchLists::openAllotments(db::Query &query, int district)
{
    reset(query);
    query.add(QStringLiteral("select colDist.Id_Coleira_Distrito, colDist.CodDistrito, colDist.Quantidade_Coleira,"));
    query.add(QStringLiteral("  colDist.Data_Disponivel, colDist.confirma_recebimento_distrito, dis.Descricao,"));
    query.add(QStringLiteral("  lote.Fabricante, lote.Numero_Lote, lote.Id_Coleira_Lote"));
    query.add(QStringLiteral("from Coleira_Distrito colDist"));
    query.add(QStringLiteral("left join distrito dis on (dis.codJVX = colDist.CodDistrito)"));
    query.add(QStringLiteral("left join Coleira_Lote_Coleira_Distrito link on (link.Id_Coleira_Distrito = colDist.Id_Coleira_Distrito)"));
    query.add(QStringLiteral("left join coleira_lote lote on (lote.Id_Coleira_Lote = link.id_coleira_lote)"));
    // District 0 drops the district condition, and pdistrito is bound only when the statement
    // names it.
    if (district != 0) {
        query.add(QStringLiteral("where colDist.CodDistrito = :pdistrito and colDist.Status_Registro = 'ATIVO'"));
        query.bind(QStringLiteral("pdistrito"), district);
    } else {
        query.add(QStringLiteral("where colDist.Status_Registro = 'ATIVO'"));
    }
    query.add(QStringLiteral("order by colDist.Id_Coleira_Distrito desc"));
    query.open();
}

void CollarBatchLists::openAllotmentReport(db::Query &query)
{
    reset(query);
    query.add(QStringLiteral("select colDist.Id_Coleira_Distrito, colDist.CodDistrito, colDist.Quantidade_Coleira,"));
    query.add(QStringLiteral("  colDist.Data_Disponivel, dis.Descricao, lote.Fabricante, lote.Numero_Lote, colDist.Status_Registro"));
    query.add(QStringLiteral("from Coleira_Distrito colDist"));
    query.add(QStringLiteral("left join distrito dis on (dis.codJVX = colDist.CodDistrito)"));
    query.add(QStringLiteral("left join Coleira_Lote_Coleira_Distrito link on (link.Id_Coleira_Distrito = colDist.Id_Coleira_Distrito)"));
    query.add(QStringLiteral("left join coleira_lote lote on (lote.Id_Coleira_Lote = link.id_coleira_lote)"));
    // District 10 is the laboratory, which receives no collars.
    query.add(QStringLiteral("where colDist.Status_Registro = 'ATIVO' and colDist.CodDistrito <> 10"));
    // Rows are grouped by district, then sorted by date, with the key breaking ties between
    // allotments of the same date.
    query.add(QStringLiteral("order by colDist.CodDistrito, colDist.Data_Disponivel, colDist.Id_Coleira_Distrito"));
    query.open();
}

} // namespace vetra::collars
