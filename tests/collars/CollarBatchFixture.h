#pragma once
// Readers of the batch and allotment rows, and the planning row that holds an allotment, for the
// tests of the batches, the receipt and the donation.

#include "support/CollarsTestFixture.h"

#include "collars/records/CollarBatch.h"
#include "platform/db/AsRead.h"
#include "platform/db/Query.h"

namespace vetra::test {

// The refusal of a receipt whose row another workstation took first.
inline const QString kNotFound = QStringLiteral("Registro não encontrado.");

struct BatchRow
{
    int received = 0;
    int dispensed = 0;
    QString status;
};

// The batch as a screen lists it: the columns a change writes, as read.
inline db::AsRead batchAsRead(db::Database &d, qint64 key)
{
    db::Query q(d);
    q.setSql(QStringLiteral("select * from coleira_lote where Id_Coleira_Lote = :pid"));
    q.bind(QStringLiteral("pid"), key);
    q.open();
    return db::AsRead::fromCurrentRow(q, collars::batchColumns());
}

inline BatchRow batchRow(db::Database &d, qint64 key)
{
    db::Query q(d);
    q.setSql(QStringLiteral("select Qt_Coleira_recebida, Qt_Coleira_dispencada, Status_Registro from coleira_lote "
                            "where Id_Coleira_Lote = :pid"));
    q.bind(QStringLiteral("pid"), key);
    q.open();
    EXPECT_FALSE(q.isEmpty()) << "no batch " << key;
    if (q.isEmpty())
        return {};
    return {q.field(0).asInt(), q.field(1).asInt(), q.field(2).asString()};
}

struct AllotmentRow
{
    int district = 0;
    int quantity = 0;
    QString status;
    QVariant confirmed;
    QVariant madeAt;
    QVariant batch;
};

inline AllotmentRow allotmentRow(db::Database &d, qint64 key)
{
    db::Query q(d);
    q.setSql(QStringLiteral("select colDist.CodDistrito, colDist.Quantidade_Coleira, colDist.Status_Registro, "
                            "colDist.confirma_recebimento_distrito, colDist.Data_Disponivel, link.id_coleira_lote "
                            "from Coleira_Distrito colDist left join Coleira_Lote_Coleira_Distrito link "
                            "on (link.Id_Coleira_Distrito = colDist.Id_Coleira_Distrito) where colDist.Id_Coleira_Distrito = :pid"));
    q.bind(QStringLiteral("pid"), key);
    q.open();
    EXPECT_FALSE(q.isEmpty()) << "no allotment " << key;
    if (q.isEmpty())
        return {};
    return {q.field(0).asInt(), q.field(1).asInt(), q.field(2).asString(), q.field(3).asVariant(), q.field(4).asVariant(),
            q.field(5).asVariant()};
}

// An active planning row of a district's team on an allotment.
inline void insertPlanningRow(db::Database &d, int key, qint64 allotment, int district)
{
    db::Query q(d);
    q.setSql(QStringLiteral("insert into Coleira_Planejamento_Equipe (Id_Coleira_Planejamento_Equipe, Id_Coleira_Distrito, "
                            "cdauxsan, nridedis, Qt_Coleira, Status_Registro, Operacao) "
                            "values (:pid, :pdist, 55, :pnridedis, 1, 'ATIVO', 'Recebida')"));
    q.bind(QStringLiteral("pid"), key);
    q.bind(QStringLiteral("pdist"), allotment);
    q.bind(QStringLiteral("pnridedis"), district);
    q.exec();
}

} // namespace vetra::test
