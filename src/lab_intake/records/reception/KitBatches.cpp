/*
 * Runs the queries behind the kit batch form and the batch delete. prepareMethods and openReport
 * fill a query the caller owns; prepareMethods leaves it unopened, while openReport opens it.
 * searchStatement hands back statement pieces for the search to extend. districts, usedByExam and
 * sampleUsing each run a query of their own and read the district rows, whether any exam uses a
 * batch, and whether any sample names a batch number. remove deletes a batch with its district
 * rows, checked against the batch as read.
 */
#include "lab_intake/records/reception/KitBatches.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::lab_intake {

void KitBatches::prepareMethods(db::Query &query)
{
    // clear comes first because add appends to whatever text the query already holds.
    query.clear();
    query.add(QStringLiteral(" select id_Tipo_metodo_exame, nome from Tipo_metodo_exame order by nome"));
}

QList<int> KitBatches::districts(db::Database &db, const QVariant &batch)
{
    db::Query q(db);
    q.add(QStringLiteral(" select numdistrito from lote_exame_distrito where id_lote_exame = :pLote"));
    q.bind(QStringLiteral("pLote"), batch);
    q.open();
    QList<int> rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows << q.value(r, 0).toInt();
    return rows;
}

std::optional<QString> KitBatches::usedByExam(db::Database &db, const QVariant &batch)
{
    db::Query q(db);
    q.add(QStringLiteral("select b.Numero_lote from exame a"));
    q.add(QStringLiteral("left join lote_exame b on (a.Id_lote_exame = b.Id_lote_exame)"));
    q.add(QStringLiteral("where a.Id_lote_exame = :pLote"));
    // A single row is enough to answer whether any exam uses the batch.
    q.add(QStringLiteral("limit 1"));
    q.bind(QStringLiteral("pLote"), batch);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(QStringLiteral("Numero_lote")).asString().trimmed();
}

std::optional<QString> KitBatches::sampleUsing(db::Database &db, const QString &number)
{
    db::Query q(db);
    q.add(QStringLiteral("select codamostra from zk740042"));
    // One parameter serves both columns, so the number matches whether it was recorded as the
    // ELISA batch or the RIFI batch.
    q.add(QStringLiteral("where NumLotELISA = :pNumero or NumLotRIFI = :pNumero"));
    q.add(QStringLiteral("limit 1"));
    q.bind(QStringLiteral("pNumero"), number);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(QStringLiteral("codamostra")).asString().trimmed();
}

void KitBatches::remove(db::Database &db, const QVariant &batch, const db::AsRead &asRead)
{
    db::Transaction tx(db);
    db::Query districts(db);
    // The district rows go first, before the batch row they belong to. Both deletes share one
    // transaction.
    districts.add(QStringLiteral("delete from lote_exame_distrito where id_lote_exame = :pLote"));
    districts.bind(QStringLiteral("pLote"), batch);
    districts.exec();
    // The batch as it was read; its districts come back when it was changed or deleted since.
    db::Query own(db);
    own.add(QStringLiteral("delete from lote_exame where Id_lote_exame = :pLote"));
    own.bind(QStringLiteral("pLote"), batch);
    asRead.exec(own);
    tx.commit();
}

QStringList KitBatches::searchStatement()
{
    // "where 1=1" lets the search append each condition as "and ..." without checking whether it
    // is the first.
    return {QStringLiteral(" select Id_lote_exame, Numero_lote, Data_validade, Nome_fabricante, Numero_licenca, "),
            QStringLiteral(" a.id_tipo_metodo_exame, nome from lote_exame a "),
            QStringLiteral(" left join tipo_metodo_exame b on (a.id_tipo_metodo_exame = b.id_tipo_metodo_exame) "),
            QStringLiteral(" where 1=1 ")};
}

void KitBatches::openReport(db::Query &query)
{
    query.clear();
    query.add(QStringLiteral("select a.Id_lote_exame, Numero_lote, Data_validade, Nome_fabricante, Numero_licenca,"));
    query.add(QStringLiteral("a.id_tipo_metodo_exame, nome, NumDistrito, d.Descricao from lote_exame a"));
    query.add(QStringLiteral("left join tipo_metodo_exame b on (a.id_tipo_metodo_exame = b.id_tipo_metodo_exame)"));
    // The left join keeps a batch with no districts as a single row whose NumDistrito is null.
    query.add(QStringLiteral("left join lote_exame_distrito c on (a.Id_lote_exame = c.id_lote_exame)"));
    query.add(QStringLiteral("left join distrito d on (d.codJVX = c.NumDistrito)"));
    // Each batch's districts together, for its group.
    query.add(QStringLiteral("order by Numero_lote, a.Id_lote_exame, NumDistrito"));
    query.open();
}

} // namespace vetra::lab_intake
