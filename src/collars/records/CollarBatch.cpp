/*
 * Writes central-level collar batches (coleira_lote) and their allotments to districts
 * (Coleira_Distrito), linked through Coleira_Lote_Coleira_Distrito. Each write runs in its own
 * transaction and puts its rule in the UPDATE's WHERE clause, so a change saved meanwhile shows up
 * in the affected-row count. Refusals are thrown as BatchRefused, and a stale row as
 * DbError::rowChanged. allot raises a batch's dispensed count and excludeAllotment lowers it;
 * updateBatch keeps the received count at or above it. The two ExclusionRefusal functions give the
 * message a delete would meet.
 */
#include "collars/records/CollarBatch.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QVariant>

namespace vetra::collars {

namespace {

const QString notFound = QStringLiteral("Registro não encontrado.");

// Dates are bound as datetimes at 00:00.
QDateTime atMidnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

// "17 characters from the 7th" of the district description that a refusal names.
QString firstActiveUser(db::Database &db, const QString &sql, qint64 key)
{
    db::Query q(db);
    q.setSql(sql);
    q.bind(QStringLiteral("pid"), key);
    q.open();
    if (q.isEmpty())
        return {};
    const QString text = q.field(0).asString();
    // A null value becomes an empty, non-null string, so a planning row without a district name
    // still refuses, with an empty name. No matching row returns a null string, which callers test
    // with isNull.
    return text.isNull() ? QStringLiteral("") : text;
}

// The district of the first active planning row on the allotment; null when none.
QString plannerOf(db::Database &db, qint64 allotmentKey)
{
    // Looks at planning rows only, not at the allotment's own status, so it still works after
    // excludeAllotment has marked the allotment 'INATIVO'.
    return firstActiveUser(db,
                           QStringLiteral("select substr(dis.Descricao, 7, 17) as valor from Coleira_Planejamento_Equipe pla "
                                          "left join distrito dis on (dis.codJVX = pla.nridedis) "
                                          "where pla.Status_Registro = 'ATIVO' and pla.Id_Coleira_Distrito = :pid"),
                           allotmentKey);
}

QString inUseByPlanner(const QString &district)
{
    return QStringLiteral("Este registro não pode ser excluído porque está sendo utilizado pela regional ") + district;
}

void bindBatch(db::Query &q, const BatchInput &batch)
{
    // Number and maker are trimmed before binding, on both insert and update.
    q.bind(QStringLiteral("plote"), batch.number.trimmed());
    q.bind(QStringLiteral("pfabricante"), batch.maker.trimmed());
    q.bind(QStringLiteral("pvalidade"), atMidnight(batch.expiry));
    q.bind(QStringLiteral("precebimento"), atMidnight(batch.received));
    q.bind(QStringLiteral("pquantidade"), batch.quantity);
}

} // namespace

BatchRefused::BatchRefused(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString batchShortMessage()
{
    return QStringLiteral("A quantidade de coleiras disponível neste lote não é suficiente.\rVocê pode transferir "
                          "coleiras de mais de um lote, até atingir a quantidade desejado.");
}

QString collarsInUseMessage(int dispensed)
{
    return QStringLiteral("Você tem %1 coleiras sendo utilizada.\r A quantidade utilizada não pode ser maior que a recebida.")
        .arg(dispensed);
}

QString allotmentReceivedMessage()
{
    return QStringLiteral("Este registro não pode ser excluído porque já foi recebido pelo distrito.");
}

qint64 insertBatch(db::Database &db, const BatchInput &batch)
{
    // A default transaction, without takesLocks. The key comes from insertWithNextKey, which is
    // given the highest existing Id_Coleira_Lote by readHighestKey.
    db::Transaction tx(db);
    const qint64 key = db::insertWithNextKey(
        db, QStringLiteral("coleira_lote"), {},
        [&] { return db::readHighestKey(db, QStringLiteral("select max(Id_Coleira_Lote) from coleira_lote")); },
        [&](qint64 k) {
            db::Query q(db);
            q.setSql(QStringLiteral("insert into coleira_lote (Id_Coleira_Lote, Numero_Lote, Fabricante, Data_Recebimento, "
                                    "Data_Validade, Qt_Coleira_recebida, Qt_Coleira_dispencada, Status_Registro) "
                                    "values (:pid, :plote, :pfabricante, :precebimento, :pvalidade, :pquantidade, 0, 'ATIVO')"));
            q.bind(QStringLiteral("pid"), k);
            bindBatch(q, batch);
            q.exec();
        });
    tx.commit();
    return key;
}

// The columns that insertBatch and updateBatch fill from BatchInput, besides the key.
QStringList batchColumns()
{
    return {QStringLiteral("Numero_Lote"), QStringLiteral("Fabricante"), QStringLiteral("Data_Recebimento"),
            QStringLiteral("Data_Validade"), QStringLiteral("Qt_Coleira_recebida")};
}

void updateBatch(db::Database &db, qint64 batchKey, const BatchInput &batch, const db::AsRead &asRead)
{
    db::Transaction tx(db, db::Transaction::takesLocks);
    // The dispensed count is compared where it is stored: an allotment saved meanwhile counts.
    db::Query q(db);
    q.setSql(QStringLiteral("update coleira_lote set Numero_Lote = :plote, Fabricante = :pfabricante, "
                            "Data_Recebimento = :precebimento, Data_Validade = :pvalidade, Qt_Coleira_recebida = :pquantidade "
                            "where Id_Coleira_Lote = :pid and Qt_Coleira_dispencada <= :pquantidade"));
    q.bind(QStringLiteral("pid"), batchKey);
    bindBatch(q, batch);
    // The as-read conditions join the same statement, so a row that fails them also leaves the
    // count at 0.
    asRead.addTo(q);
    // Zero rows means either the quantity is below the dispensed count or the row is no longer as
    // read; the re-read below tells which.
    if (q.exec() != 1) {
        db::Query now(db);
        now.setSql(QStringLiteral("select Qt_Coleira_dispencada from coleira_lote where Id_Coleira_Lote = :pid"));
        now.bind(QStringLiteral("pid"), batchKey);
        now.open();
        // Too few received is the typed quantity's fault whoever changed the batch; else the
        // batch is no longer as it was read.
        if (!now.isEmpty() && now.field(0).asInt() > batch.quantity)
            throw BatchRefused(collarsInUseMessage(now.field(0).asInt()));
        // A row that has vanished also ends here, as a changed row.
        throw db::DbError::rowChanged(db.alias(), q.sql());
    }
    tx.commit();
}

QString batchExclusionRefusal(db::Database &db, qint64 batchKey)
{
    // Ordered by allotment key, so the message names the district of the lowest-keyed active
    // allotment.
    db::Query used(db);
    used.setSql(QStringLiteral("select substr(dis.Descricao, 7, 17) as valor, colDist.Id_Coleira_Distrito "
                               "from Coleira_Lote_Coleira_Distrito link "
                               "join Coleira_Distrito colDist on (colDist.Id_Coleira_Distrito = link.Id_Coleira_Distrito) "
                               "left join distrito dis on (dis.codJVX = colDist.CodDistrito) "
                               "where link.id_coleira_lote = :pid and colDist.Status_Registro = 'ATIVO' "
                               "order by colDist.Id_Coleira_Distrito"));
    used.bind(QStringLiteral("pid"), batchKey);
    used.open();
    if (!used.isEmpty())
        return QStringLiteral("Este lote não pode ser excluído porque está sendo utilizado pela regional ")
               + used.field(0).asString();
    db::Query row(db);
    row.setSql(QStringLiteral("select Status_Registro from coleira_lote where Id_Coleira_Lote = :pid"));
    row.bind(QStringLiteral("pid"), batchKey);
    row.open();
    // Reached only when no active allotment uses the batch. A missing or inactive batch reads as
    // not found, and an active one returns an empty string.
    if (row.isEmpty() || row.field(0).asString() != QLatin1String("ATIVO"))
        return notFound;
    return {};
}

void excludeBatch(db::Database &db, qint64 batchKey, const db::AsRead &asRead)
{
    db::Transaction tx(db, db::Transaction::takesLocks);
    // Marked first: an allotment from the batch saved meanwhile waits for this transaction and
    // then finds the batch no longer active, or is seen by the check below.
    db::Query mark(db);
    mark.setSql(QStringLiteral("update coleira_lote set Status_Registro = 'INATIVO' "
                               "where Id_Coleira_Lote = :pid and Status_Registro = 'ATIVO'"));
    mark.bind(QStringLiteral("pid"), batchKey);
    asRead.addTo(mark);
    if (mark.exec() != 1) {
        // Excluded already says so; an active batch not as it was read is another user's change.
        if (batchExclusionRefusal(db, batchKey) == notFound)
            throw BatchRefused(notFound);
        throw db::DbError::rowChanged(db.alias(), mark.sql());
    }
    const QString refusal = batchExclusionRefusal(db, batchKey);
    // Now 'INATIVO' in this transaction: only an allotment still refuses.
    if (refusal != notFound && !refusal.isEmpty())
        throw BatchRefused(refusal);
    tx.commit();
}

qint64 allot(db::Database &db, qint64 batchKey, int district, int quantity)
{
    // Zero passes this check; a negative quantity is refused with the shortage message before
    // anything is written.
    if (quantity < 0)
        throw BatchRefused(batchShortMessage());
    db::Transaction tx(db, db::Transaction::takesLocks);
    db::Query take(db);
    // Refused in the WHERE clause when the batch is inactive or would dispense more than it
    // received. For example, with 100 received and 80 dispensed, 20 passes, while 21 touches no
    // row and throws.
    take.setSql(QStringLiteral("update coleira_lote set Qt_Coleira_dispencada = Qt_Coleira_dispencada + :pquantidade "
                               "where Id_Coleira_Lote = :pid and Status_Registro = 'ATIVO' "
                               "and Qt_Coleira_dispencada + :pquantidade <= Qt_Coleira_recebida"));
    take.bind(QStringLiteral("pquantidade"), quantity);
    take.bind(QStringLiteral("pid"), batchKey);
    if (take.exec() != 1)
        throw BatchRefused(batchShortMessage());
    // The allotment is inserted only after the batch is charged, in the same transaction, with the
    // server's getdate() and nothing yet dispensed to teams.
    const qint64 key = db::insertWithNextKey(
        db, QStringLiteral("Coleira_Distrito"), {},
        [&] { return db::readHighestKey(db, QStringLiteral("select max(Id_Coleira_Distrito) from Coleira_Distrito")); },
        [&](qint64 k) {
            db::Query q(db);
            q.setSql(QStringLiteral("insert into Coleira_Distrito (Id_Coleira_Distrito, CodDistrito, Quantidade_Coleira, "
                                    "Data_Disponivel, Status_Registro, Qt_Coleira_despencada_equipe) "
                                    "values (:pid, :pdistrito, :pquantidade, getdate(), 'ATIVO', 0)"));
            q.bind(QStringLiteral("pid"), k);
            q.bind(QStringLiteral("pdistrito"), district);
            q.bind(QStringLiteral("pquantidade"), quantity);
            q.exec();
        });
    // The link ties the allotment back to its batch; excludeAllotment follows it to give the
    // collars back.
    db::Query link(db);
    link.setSql(QStringLiteral("insert into Coleira_Lote_Coleira_Distrito (Id_Coleira_Distrito, id_coleira_lote) "
                               "values (:pid, :plote)"));
    link.bind(QStringLiteral("pid"), key);
    link.bind(QStringLiteral("plote"), batchKey);
    link.exec();
    tx.commit();
    return key;
}

QString allotmentExclusionRefusal(db::Database &db, qint64 allotmentKey)
{
    db::Query row(db);
    row.setSql(QStringLiteral("select confirma_recebimento_distrito, Status_Registro from Coleira_Distrito "
                              "where Id_Coleira_Distrito = :pid"));
    row.bind(QStringLiteral("pid"), allotmentKey);
    row.open();
    // Refusals come in this order: missing or inactive, then used by a planning row, then received
    // by the district.
    if (row.isEmpty() || row.field(1).asString() != QLatin1String("ATIVO"))
        return notFound;
    const QString planner = plannerOf(db, allotmentKey);
    if (!planner.isNull())
        return inUseByPlanner(planner);
    // A non-null confirma_recebimento_distrito marks the allotment as received.
    if (!row.field(0).isNull())
        return allotmentReceivedMessage();
    return {};
}

void excludeAllotment(db::Database &db, qint64 allotmentKey)
{
    db::Transaction tx(db, db::Transaction::takesLocks);
    // Claimed only while still waiting for its district: a receipt saved meanwhile wins, and the
    // collars it credited are not counted a second time in the batch.
    db::Query mark(db);
    mark.setSql(QStringLiteral("update Coleira_Distrito set Status_Registro = 'INATIVO' "
                               "where Id_Coleira_Distrito = :pid and Status_Registro = 'ATIVO' "
                               "and confirma_recebimento_distrito is null"));
    mark.bind(QStringLiteral("pid"), allotmentKey);
    // claimed is false when the row is gone, already inactive or already received.
    const bool claimed = mark.exec() == 1;
    // Read after the claim, so a planning row or a receipt saved meanwhile is seen.
    db::Query row(db);
    row.setSql(QStringLiteral("select colDist.Quantidade_Coleira, link.id_coleira_lote from Coleira_Distrito colDist "
                              "left join Coleira_Lote_Coleira_Distrito link on (link.Id_Coleira_Distrito = colDist.Id_Coleira_Distrito) "
                              "where colDist.Id_Coleira_Distrito = :pid"));
    row.bind(QStringLiteral("pid"), allotmentKey);
    row.open();
    // Without the claim, the refusal is worked out only to word the exception; an empty one still
    // throws as not found.
    if (!claimed) {
        const QString refusal = allotmentExclusionRefusal(db, allotmentKey);
        throw BatchRefused(refusal.isEmpty() ? notFound : refusal);
    }
    // The claim made the row 'INATIVO': the planning check reads the planning rows alone.
    const QString planner = plannerOf(db, allotmentKey);
    if (!planner.isNull())
        throw BatchRefused(inUseByPlanner(planner));

    db::Query giveBack(db);
    giveBack.setSql(QStringLiteral("update coleira_lote set Qt_Coleira_dispencada = Qt_Coleira_dispencada - :pquantidade "
                                   "where Id_Coleira_Lote = :plote and Qt_Coleira_dispencada >= :pquantidade"));
    // The quantity and batch key come from the row read after the claim. For example, an allotment
    // of 20 on a batch with 50 dispensed leaves 30.
    giveBack.bind(QStringLiteral("pquantidade"), row.field(QStringLiteral("Quantidade_Coleira")).asInt());
    giveBack.bind(QStringLiteral("plote"), row.field(QStringLiteral("id_coleira_lote")).asVariant());
    // No row matches when the link is missing (a null batch key) or when the batch has dispensed
    // less than the allotment.
    if (giveBack.exec() != 1)
        throw BatchRefused(notFound);
    tx.commit();
}

} // namespace vetra::collars
