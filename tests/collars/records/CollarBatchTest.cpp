// Collar batches, their allotments to districts, the districts' receipt and the donations between
// districts, on both engines: the road from a batch to a district's stock with the counts checked
// after each step, the refusals, failed saves, and workstations allotting and receiving at once.

#include "collars/CollarBatchFixture.h"
#include "support/TestDatabase.h"
#include "support/RowChangedRefusal.h"
#include "support/Workstations.h"

#include "collars/records/CollarBatch.h"
#include "collars/records/CollarReceipt.h"
#include "collars/records/StockMove.h"
#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>
#include <atomic>

using namespace vetra::collars;
using vetra::db::Database;
using vetra::db::DbError;
using vetra::test::allotmentRow;
using vetra::test::balanceOf;
using vetra::test::batchAsRead;
using vetra::test::batchRow;
using vetra::test::countOf;
using vetra::test::journalRows;
using vetra::test::kNotFound;
using vetra::test::kUser;
using vetra::test::seedBalance;

namespace {

// Batch of the given quantity. The third field is the validity date and the fourth the receipt
// date, as the stored row in the midnight test shows.
BatchInput batch(int quantity, const QString &number = QStringLiteral("L-01"))
{
    return {number, QStringLiteral("SCALIBOR"), QDate(2030, 1, 31), QDate(2026, 3, 2), quantity};
}

// Runs work and returns the message of a Refused it throws. Any other exception passes through,
// and if nothing is thrown a marker text is returned that matches no expected message.
template<typename Refused, typename Work>
QString refusal(Work work)
{
    try {
        work();
    } catch (const Refused &e) {
        return e.message();
    }
    return QStringLiteral("<not refused>");
}

// Fixture over the parameter list at the end of the file. Its helpers run raw SQL and count raw
// rows.
class CollarBatches : public vetra::test::DbTest
{
protected:
    // Binds each named value before executing, so a test can change stored rows directly without
    // going through the records code.
    void exec(const QString &sql, const QVariantMap &values = {})
    {
        vetra::db::Query q(db());
        q.setSql(sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }

    // Counts every row of a table, active or not, so a count compares what was written rather than
    // what a list shows.
    qint64 count(const char *table)
    {
        return countOf(db(), QStringLiteral("select count(*) from ") + QLatin1String(table));
    }
};

// Batch -> allotment -> receipt -> donation -> receipt of the donation, the counts after each step.
TEST_P(CollarBatches, ABatchReachesTheDistrictsWithEveryCountRight)
{
    // District 2000 starts with stock, so its later receipt is shown to add to a row that already
    // exists.
    seedBalance(db(), StockHolder::ofDistrict(2000), {1, 2, 3});
    const qint64 lote = insertBatch(db(), batch(300));
    EXPECT_EQ(lote, 1);
    EXPECT_EQ(batchRow(db(), lote).dispensed, 0);
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("ATIVO"));

    // Each allotment raises the batch's dispensed count at once: 120 + 80 = 200, before any
    // district has received.
    const qint64 toNorth = allot(db(), lote, 1000, 120);
    const qint64 toSouth = allot(db(), lote, 2000, 80);
    EXPECT_EQ(batchRow(db(), lote).dispensed, 200);
    const auto north = allotmentRow(db(), toNorth);
    EXPECT_EQ(north.district, 1000);
    EXPECT_EQ(north.quantity, 120);
    EXPECT_EQ(north.status, QStringLiteral("ATIVO"));
    EXPECT_TRUE(north.confirmed.isNull());
    EXPECT_EQ(north.batch.toLongLong(), lote);
    // Nothing reached a district's stock yet.
    EXPECT_FALSE(balanceOf(db(), StockHolder::ofDistrict(1000)));
    EXPECT_EQ(count("Coleira_transacoes"), 0);

    // The first receipt of a district creates its row with large collars only.
    const qint64 receipt = receiveAllotment(db(), toNorth, 1000, kUser);
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(1000)), (Collars{0, 0, 120}));
    EXPECT_EQ(allotmentRow(db(), toNorth).confirmed.toString(), QStringLiteral("SIM"));
    auto rows = journalRows(db());
    ASSERT_EQ(rows.size(), 1u);
    // The receipt returns the key of its journal row. Raw and ready both hold the 120 large, and
    // previousDistrict is the receiving district itself.
    EXPECT_EQ(rows[0].key, receipt);
    EXPECT_EQ(rows[0].operation, QStringLiteral("RecebimentoLote"));
    EXPECT_EQ(rows[0].district, 1000);
    // Leader and operation date are left empty for a receipt. insertedBy is the user passed in.
    EXPECT_TRUE(rows[0].leader.isNull());
    EXPECT_EQ(rows[0].raw, (Collars{0, 0, 120}));
    EXPECT_EQ(rows[0].ready, (Collars{0, 0, 120}));
    EXPECT_EQ(rows[0].batch.toLongLong(), lote);
    EXPECT_EQ(rows[0].allotment.toLongLong(), toNorth);
    EXPECT_EQ(rows[0].previousDistrict.toInt(), 1000);
    EXPECT_EQ(rows[0].insertedBy.toInt(), kUser);
    EXPECT_TRUE(rows[0].operationDate.isNull());
    // A district with a row gains on it; the other districts keep theirs.
    receiveAllotment(db(), toSouth, 2000, kUser);
    // 3 + 80 = 83 large, with small and medium as seeded. The batch's dispensed count stays 200,
    // because a receipt does not touch it.
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(2000)), (Collars{1, 2, 83}));
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(1000)), (Collars{0, 0, 120}));
    EXPECT_EQ(batchRow(db(), lote).dispensed, 200);

    // Donation: the donor's row drops at once, the receiver's (without a row) rises at its receipt.
    const qint64 donated = applyStockOperation(db(), donation(1000, 5000, {0, 0, 20}, kUser));
    // 120 - 20 = 100 for the donor as soon as the donation is written. District 5000 has no row
    // until it receives.
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(1000)), (Collars{0, 0, 100}));
    EXPECT_FALSE(balanceOf(db(), StockHolder::ofDistrict(5000)));
    receiveDonation(db(), donated, 5000, kUser);
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(5000)), (Collars{0, 0, 20}));
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(1000)), (Collars{0, 0, 100}));
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(2000)), (Collars{1, 2, 83}));
    // Every collar is counted once: the batch's 300 are 100 still in the batch, 100 + 20 + 80 in
    // the districts.
    EXPECT_EQ(countOf(db(), QStringLiteral("select sum(qt_coleira_grande_pronta) from coleira_saldo")) - 3,
              batchRow(db(), lote).dispensed);
}

TEST_P(CollarBatches, AnAllotmentIsReceivedOnceAndOnlyByItsDistrict)
{
    const qint64 lote = insertBatch(db(), batch(50));
    const qint64 allotment = allot(db(), lote, 3000, 40);
    // A receipt by a district other than the allotment's is refused as not found, and so is a
    // second receipt by the right one. Only the first receipt is credited and journaled.
    EXPECT_EQ(refusal<StockRefused>([&] { receiveAllotment(db(), allotment, 4000, kUser); }), kNotFound);
    receiveAllotment(db(), allotment, 3000, kUser);
    EXPECT_EQ(refusal<StockRefused>([&] { receiveAllotment(db(), allotment, 3000, kUser); }), kNotFound);
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(3000)), (Collars{0, 0, 40}));
    EXPECT_FALSE(balanceOf(db(), StockHolder::ofDistrict(4000)));
    EXPECT_EQ(count("Coleira_transacoes"), 1);
}

// An allotment is refused when the batch has not that many left, or is no longer active; nothing
// is written then.
TEST_P(CollarBatches, AnAllotmentAboveWhatTheBatchHasLeftIsRefused)
{
    const qint64 lote = insertBatch(db(), batch(100));
    allot(db(), lote, 1000, 60);
    struct Case
    {
        const char *name;
        int quantity;
        bool accepted;
    };
    // The cases run in order on one batch with 60 of 100 already dispensed. 41 is one above the 40
    // left and -1 is refused too. 40 empties the batch, after which 0 is still accepted and 1 is
    // refused.
    const Case cases[] = {{"one too many", 41, false}, {"negative", -1, false}, {"what is left", 40, true},
                          {"zero from an empty batch", 0, true}, {"one from an empty batch", 1, false}};
    // Expected dispensed count, raised only by accepted cases: 60, then 100 after the 40.
    int dispensed = 60;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted allotment adds one allotment row and one link row, and a refused one adds
        // neither, so the two counts stay equal after every case.
        const qint64 before = count("Coleira_Distrito");
        if (c.accepted) {
            const qint64 key = allot(db(), lote, 2000, c.quantity);
            EXPECT_EQ(allotmentRow(db(), key).quantity, c.quantity);
            dispensed += c.quantity;
            EXPECT_EQ(count("Coleira_Distrito"), before + 1);
        } else {
            EXPECT_EQ(refusal<BatchRefused>([&] { allot(db(), lote, 2000, c.quantity); }), batchShortMessage());
            EXPECT_EQ(count("Coleira_Distrito"), before);
        }
        EXPECT_EQ(batchRow(db(), lote).dispensed, dispensed);
        EXPECT_EQ(count("Coleira_Lote_Coleira_Distrito"), count("Coleira_Distrito"));
    }
    const qint64 other = insertBatch(db(), batch(10, QStringLiteral("L-02")));
    // Excluding the second batch makes it inactive. Allotting from it then gives the same refusal
    // as a short batch and leaves its count at 0.
    excludeBatch(db(), other, batchAsRead(db(), other));
    EXPECT_EQ(refusal<BatchRefused>([&] { allot(db(), other, 2000, 1); }), batchShortMessage());
    EXPECT_EQ(batchRow(db(), other).dispensed, 0);
}

// The allotment's rows are written together or not at all.
TEST_P(CollarBatches, AFailedAllotmentLeavesTheBatchAsItWas)
{
    const qint64 lote = insertBatch(db(), batch(100));
    // With inserts into the link table refused, the allotment throws and leaves neither a raised
    // batch count nor an allotment row.
    vetra::test::refuseWrites(db(), QStringLiteral("Coleira_Lote_Coleira_Distrito"), QStringLiteral("INSERT"));
    EXPECT_THROW(allot(db(), lote, 1000, 30), DbError);
    EXPECT_EQ(batchRow(db(), lote).dispensed, 0);
    EXPECT_EQ(count("Coleira_Distrito"), 0);
    vetra::test::allowWrites(db(), QStringLiteral("Coleira_Lote_Coleira_Distrito"), QStringLiteral("INSERT"));
    // Once writes are allowed again, the same allotment succeeds.
    const qint64 key = allot(db(), lote, 1000, 30);
    // A receipt whose journal insert fails leaves the allotment unconfirmed and the district
    // without a stock row.
    vetra::test::refuseWrites(db(), QStringLiteral("Coleira_transacoes"), QStringLiteral("INSERT"));
    EXPECT_THROW(receiveAllotment(db(), key, 1000, kUser), DbError);
    EXPECT_TRUE(allotmentRow(db(), key).confirmed.isNull());
    EXPECT_FALSE(balanceOf(db(), StockHolder::ofDistrict(1000)));
}

TEST_P(CollarBatches, TheAllotmentIsStampedWithTheServersTimeAndSortsByIt)
{
    // The server's clock is used, not the workstation's, with two seconds of leeway on each side.
    const QDateTime before = db().serverNow().addSecs(-2);
    const qint64 lote = insertBatch(db(), batch(10));
    const qint64 key = allot(db(), lote, 1000, 1);
    const QVariant madeAt = allotmentRow(db(), key).madeAt;
    ASSERT_EQ(madeAt.typeId(), QMetaType::QDateTime);
    EXPECT_GE(madeAt.toDateTime(), before);
    EXPECT_LE(madeAt.toDateTime(), db().serverNow().addSecs(2));
    // An older allotment written as a date-time sorts before, whatever its day and month.
    exec(QStringLiteral("update Coleira_Distrito set Data_Disponivel = :pdata where Id_Coleira_Distrito = :pid"),
            {{QStringLiteral("pdata"), QDateTime(QDate(2025, 12, 31), QTime(9, 0))}, {QStringLiteral("pid"), key}});
    // Made after the first allotment was backdated to an earlier date-time. Ordering by the column
    // puts the backdated row first and this new one last.
    const qint64 newer = allot(db(), lote, 1000, 1);
    vetra::db::Query q(db());
    q.setSql(QStringLiteral("select Id_Coleira_Distrito from Coleira_Distrito order by Data_Disponivel"));
    q.open();
    EXPECT_EQ(q.field(0).asInt64(), key);
    q.last();
    EXPECT_EQ(q.field(0).asInt64(), newer);
}

// Excluding an allotment gives its collars back to the batch, unless its district received it or
// a planning row uses it.
TEST_P(CollarBatches, ExcludingAnAllotmentGivesItsCollarsBack)
{
    const qint64 lote = insertBatch(db(), batch(100));
    // All 100 are allotted, so even 1 more is refused.
    const qint64 first = allot(db(), lote, 1000, 100);
    EXPECT_EQ(refusal<BatchRefused>([&] { allot(db(), lote, 2000, 1); }), batchShortMessage());
    // Exclusion marks the allotment INATIVO and returns its 100 to the batch. Excluding it again
    // is reported as not found by both the exclusion and the pre-check.
    excludeAllotment(db(), first);
    EXPECT_EQ(allotmentRow(db(), first).status, QStringLiteral("INATIVO"));
    EXPECT_EQ(batchRow(db(), lote).dispensed, 0);
    EXPECT_EQ(refusal<BatchRefused>([&] { excludeAllotment(db(), first); }), kNotFound);
    EXPECT_EQ(allotmentExclusionRefusal(db(), first), kNotFound);
    EXPECT_EQ(batchRow(db(), lote).dispensed, 0);

    const qint64 received = allot(db(), lote, 2000, 30);
    // An empty refusal text means the exclusion is allowed. After the receipt, the pre-check and
    // the exclusion both give the received message and change nothing.
    EXPECT_EQ(allotmentExclusionRefusal(db(), received), QString());
    receiveAllotment(db(), received, 2000, kUser);
    EXPECT_EQ(allotmentExclusionRefusal(db(), received), allotmentReceivedMessage());
    EXPECT_EQ(refusal<BatchRefused>([&] { excludeAllotment(db(), received); }), allotmentReceivedMessage());
    EXPECT_EQ(allotmentRow(db(), received).status, QStringLiteral("ATIVO"));
    EXPECT_EQ(batchRow(db(), lote).dispensed, 30);
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(2000)), (Collars{0, 0, 30}));

    const qint64 planned = allot(db(), lote, 6000, 5);
    // A planning row for district 6000 uses this allotment. The refusal names the regional from
    // that row.
    vetra::test::insertPlanningRow(db(), 1, planned, 6000);
    const QString inUse = QStringLiteral("Este registro não pode ser excluído porque está sendo utilizado pela regional  D. S. NOROESTE");
    EXPECT_EQ(allotmentExclusionRefusal(db(), planned), inUse);
    EXPECT_EQ(refusal<BatchRefused>([&] { excludeAllotment(db(), planned); }), inUse);
    EXPECT_EQ(allotmentRow(db(), planned).status, QStringLiteral("ATIVO"));
    // 30 received + 5 planned = 35 still dispensed after the refused exclusion.
    EXPECT_EQ(batchRow(db(), lote).dispensed, 35);
    // With every planning row inactive the exclusion goes through and the 5 return: 35 - 5 = 30.
    exec(QStringLiteral("update Coleira_Planejamento_Equipe set Status_Registro = 'INATIVO'"));
    excludeAllotment(db(), planned);
    EXPECT_EQ(batchRow(db(), lote).dispensed, 30);
    // An excluded allotment is no longer waiting for its district.
    EXPECT_EQ(refusal<StockRefused>([&] { receiveAllotment(db(), planned, 6000, kUser); }), kNotFound);
}

TEST_P(CollarBatches, ABatchInUseIsNotExcludedNorLoweredBelowWhatWasDispensed)
{
    const qint64 lote = insertBatch(db(), batch(100));
    const qint64 allotment = allot(db(), lote, 3000, 70);
    // 69 is below the 70 dispensed, so it is refused with the in-use message for 70. 70 itself is
    // accepted, together with a new number.
    EXPECT_EQ(refusal<BatchRefused>([&] { updateBatch(db(), lote, batch(69), batchAsRead(db(), lote)); }), collarsInUseMessage(70));
    EXPECT_EQ(collarsInUseMessage(70),
              QStringLiteral("Você tem 70 coleiras sendo utilizada.\r A quantidade utilizada não pode ser maior que a recebida."));
    EXPECT_EQ(batchRow(db(), lote).received, 100);
    updateBatch(db(), lote, batch(70, QStringLiteral("L-01B")), batchAsRead(db(), lote));
    EXPECT_EQ(batchRow(db(), lote).received, 70);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from coleira_lote where Numero_Lote = 'L-01B'")), 1);

    // An active allotment to district 3000 blocks excluding the batch, and the message names that
    // district's regional.
    const QString inUse = QStringLiteral("Este lote não pode ser excluído porque está sendo utilizado pela regional  D. S. LESTE");
    EXPECT_EQ(batchExclusionRefusal(db(), lote), inUse);
    EXPECT_EQ(refusal<BatchRefused>([&] { excludeBatch(db(), lote, batchAsRead(db(), lote)); }), inUse);
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("ATIVO"));
    // Once the allotment is excluded, the pre-check returns empty and the batch can be excluded.
    // Excluding it again is reported as not found.
    excludeAllotment(db(), allotment);
    EXPECT_EQ(batchExclusionRefusal(db(), lote), QString());
    excludeBatch(db(), lote, batchAsRead(db(), lote));
    EXPECT_EQ(batchExclusionRefusal(db(), lote), kNotFound);
    EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("INATIVO"));
    EXPECT_EQ(refusal<BatchRefused>([&] { excludeBatch(db(), lote, batchAsRead(db(), lote)); }), kNotFound);
}

// A second workstation changes a batch this one listed: this one's change or exclusion is
// refused and the batch is the other's; a typed quantity below what is dispensed still says so.
TEST_P(CollarBatches, ABatchAnotherWorkstationChangedSinceItWasListedIsNotWrittenOver)
{
    const qint64 lote = insertBatch(db(), batch(100));
    allot(db(), lote, 3000, 40);
    // A second connection with the same parameters stands for the other workstation. Its updates
    // have no where clause and change every batch row.
    Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());

    // The cases run in order on one batch, and the other's changes stay. The L-OUTRO number from
    // the first case is still stored in the later ones, and the 120 from the second is still
    // stored in the third.
    const struct
    {
        const char *what;
        const char *otherSql;
        bool exclude;
        int typed;
        QString stored; // number and received quantity after the refusal
    } cases[] = {
        {"number changed", "update coleira_lote set Numero_Lote = 'L-OUTRO'", false, 90, QStringLiteral("L-OUTRO/100")},
        {"received quantity changed", "update coleira_lote set Qt_Coleira_recebida = 120", false, 90,
         QStringLiteral("L-OUTRO/120")},
        {"maker changed before the exclusion", "update coleira_lote set Fabricante = 'OUTRO'", true, 0,
         QStringLiteral("L-OUTRO/120")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the other's change, as a list would have shown it. The write is checked
        // against this reading.
        const vetra::db::AsRead listed = batchAsRead(db(), lote);
        vetra::db::Query change(other);
        change.setSql(QString::fromLatin1(c.otherSql));
        change.exec();
        if (c.exclude) {
            // The allotment goes first, so that only the change since refuses it.
            exec(QStringLiteral("update Coleira_Distrito set Status_Registro = 'INATIVO'"));
            // All allotments are inactive, so the only reason left to refuse the exclusion is the
            // other's change. The batch stays ATIVO.
            EXPECT_TRUE(vetra::test::refusedAsChanged([&] { excludeBatch(db(), lote, listed); }));
            EXPECT_EQ(batchRow(db(), lote).status, QStringLiteral("ATIVO"));
        } else {
            // The typed 90 is above the 40 dispensed, so only the change since reading refuses it.
            EXPECT_TRUE(vetra::test::refusedAsChanged([&] { updateBatch(db(), lote, batch(c.typed), listed); }));
        }
        const vetra::db::AsRead now = batchAsRead(db(), lote);
        EXPECT_EQ(now.value(QStringLiteral("Numero_Lote")).toString() + QLatin1Char('/')
                      + now.value(QStringLiteral("Qt_Coleira_recebida")).toString(),
                  c.stored);
        // The refusal leaves no transaction open on this connection.
        EXPECT_FALSE(db().inTransaction());
    }
    // Below what is dispensed is the typed quantity's refusal, whoever changed the batch.
    const vetra::db::AsRead listed = batchAsRead(db(), lote);
    vetra::db::Query change(other);
    change.setSql(QStringLiteral("update coleira_lote set Fabricante = 'TERCEIRO'"));
    change.exec();
    // The maker change alone would refuse the write as changed, yet the message raised is the
    // dispensed check's one, for 40.
    EXPECT_EQ(refusal<BatchRefused>([&] { updateBatch(db(), lote, batch(39), listed); }), collarsInUseMessage(40));
}

TEST_P(CollarBatches, ABatchIsStoredAtMidnightWithNothingDispensed)
{
    BatchInput in = batch(25);
    // Spaces around the number are trimmed before it is stored.
    in.number = QStringLiteral("  L-9  ");
    const qint64 key = insertBatch(db(), in);
    // Keys are given in sequence, so the next batch gets key + 1.
    EXPECT_EQ(insertBatch(db(), batch(1)), key + 1);
    vetra::db::Query q(db());
    q.setSql(QStringLiteral("select Numero_Lote, Fabricante, Data_Recebimento, Data_Validade, Qt_Coleira_recebida, "
                            "Qt_Coleira_dispencada, Status_Registro from coleira_lote where Id_Coleira_Lote = :pid"));
    q.bind(QStringLiteral("pid"), key);
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("L-9"));
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("SCALIBOR"));
    // Both dates are stored as date-times at 00:00.
    EXPECT_EQ(q.field(2).asVariant().toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    EXPECT_EQ(q.field(3).asVariant().toDateTime(), QDateTime(QDate(2030, 1, 31), QTime(0, 0)));
    EXPECT_EQ(q.field(4).asInt(), 25);
    EXPECT_EQ(q.field(5).asInt(), 0);
    EXPECT_EQ(q.field(6).asString(), QStringLiteral("ATIVO"));
    // The schema keeps the invariant even against a writer that ignores it.
    EXPECT_THROW(db().execDirect(QStringLiteral("update coleira_lote set Qt_Coleira_dispencada = 26 where Id_Coleira_Lote = 1")),
                 DbError);
}

TEST_P(CollarBatches, TheReceiptListsShowWhatWaitsForTheDistrict)
{
    // 400 collars under number AB-7, which the list text repeats.
    const qint64 lote = insertBatch(db(), batch(400, QStringLiteral("AB-7")));
    const qint64 waiting = allot(db(), lote, 1000, 300);
    allot(db(), lote, 2000, 10);                              // another district's
    receiveAllotment(db(), allot(db(), lote, 1000, 5), 1000, kUser); // received already
    excludeAllotment(db(), allot(db(), lote, 1000, 6));       // excluded
    // A team figure of 50 on the waiting allotment makes the list text show 300 - 50 = 250.
    exec(QStringLiteral("update Coleira_Distrito set Qt_Coleira_despencada_equipe = 50 where Id_Coleira_Distrito = :pid"),
            {{QStringLiteral("pid"), waiting}});
    vetra::db::Query q(db());
    listWaitingAllotments(q, 1000);
    // Only district 1000's waiting allotment is listed. The other district's allotment and the
    // received and excluded ones are left out.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("Id_Coleira_Distrito")).asInt64(), waiting);
    EXPECT_EQ(q.field(QStringLiteral("Quantidade_Coleira")).asInt(), 300);
    EXPECT_EQ(q.field(QStringLiteral("lista")).asString(), QStringLiteral("QT.:  250, LOTE:AB-7, FABRIC.:SCALIBOR"));
    exec(QStringLiteral("update Coleira_Distrito set Quantidade_Coleira = 123456 where Id_Coleira_Distrito = :pid"),
            {{QStringLiteral("pid"), waiting}});
    // After the quantity is set to 123456, the text shows 123456 - 50 = 123406 in full with no
    // leading spaces.
    listWaitingAllotments(q, 1000);
    EXPECT_EQ(q.field(QStringLiteral("lista")).asString(), QStringLiteral("QT.:123406, LOTE:AB-7, FABRIC.:SCALIBOR"));

    seedBalance(db(), StockHolder::ofDistrict(3000), {9, 9, 9});
    // Three donations leave 3000: 5 small and 2 large to 1000, left waiting; one to 4000; and one
    // to 1000 that is received at once. Only the first is listed.
    const qint64 donated = applyStockOperation(db(), donation(3000, 1000, {5, 0, 2}, kUser));
    applyStockOperation(db(), donation(3000, 4000, {1, 1, 1}, kUser));
    receiveDonation(db(), applyStockOperation(db(), donation(3000, 1000, {1, 0, 0}, kUser)), 1000, kUser);
    listWaitingDonations(q, 1000);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("id_coleira_transacoes")).asInt64(), donated);
    EXPECT_EQ(q.field(QStringLiteral("qt_coleira_pequena_pronta")).asInt(), 5);
    EXPECT_EQ(q.field(QStringLiteral("qt_coleira_grande_pronta")).asInt(), 2);
    // The district column is returned with a leading space.
    EXPECT_EQ(q.field(QStringLiteral("Distrito")).asString(), QStringLiteral(" LESTE"));
}

// Two workstations confirm the same allotment at once: it is credited once.
TEST_P(CollarBatches, ADoubleReceiptFromTwoWorkstationsCreditsOnce)
{
    // Each of the 2 stations tries to receive every one of the 10 allotments, of 1 to 10 collars
    // each.
    constexpr int kStations = 2;
    constexpr int kAllotments = 10;
    const qint64 lote = insertBatch(db(), batch(1000));
    std::vector<qint64> keys;
    for (int i = 0; i < kAllotments; ++i)
        keys.push_back(allot(db(), lote, 1000, i + 1));
    std::atomic<int> received{0};
    std::atomic<int> refused{0};
    vetra::test::Workstations stations(testDb().params(), kStations);
    // Each station gets its own connection. A StockRefused counts as a refusal, and an exception
    // that finish throws fails the test with its text.
    stations.start([&](Database &d, int) {
        for (qint64 key : keys) {
            try {
                receiveAllotment(d, key, 1000, kUser);
                ++received;
            } catch (const StockRefused &) {
                ++refused;
            }
        }
    });
    try {
        stations.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(received.load(), kAllotments);
    // Each allotment is received once and refused once: 10 receipts and 10 × (2 - 1) = 10
    // refusals.
    EXPECT_EQ(refused.load(), kAllotments * (kStations - 1));
    // Large stock is 1 + 2 + … + 10 = 10 × 11 / 2 = 55, with one journal row per allotment.
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(1000)), (Collars{0, 0, kAllotments * (kAllotments + 1) / 2}));
    EXPECT_EQ(count("Coleira_transacoes"), kAllotments);
}

// Workstations allotting from one batch at once: no count overwritten, never more than received.
TEST_P(CollarBatches, AllotmentsFromOneBatchAtOnceNeverOverwriteEachOther)
{
    constexpr int kStations = 4;
    constexpr int kReceived = 90;
    const qint64 lote = insertBatch(db(), batch(kReceived));
    std::atomic<int> allotted{0};
    vetra::test::Workstations stations(testDb().params(), kStations);
    // Each station keeps to its own district, 1000 × (station + 1). Its collars are added to
    // allotted only after an allotment succeeds.
    stations.start([&](Database &d, int station) {
        // Until the batch runs out, each station allots 1 + its index collars at a time.
        for (;;) {
            try {
                allot(d, lote, 1000 * (station + 1), station + 1);
                allotted += station + 1;
            } catch (const BatchRefused &) {
                return;
            }
        }
    });
    try {
        stations.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    const vetra::test::BatchRow row = batchRow(db(), lote);
    // The batch's count equals what the stations were told they allotted, so no increment was lost
    // between them.
    EXPECT_EQ(row.dispensed, allotted.load());
    // The station allotting one at a time stops only when nothing is left.
    EXPECT_EQ(row.dispensed, kReceived);
    // The stored allotments add up to the dispensed count.
    EXPECT_EQ(countOf(db(), QStringLiteral("select sum(Quantidade_Coleira) from Coleira_Distrito")), row.dispensed);
    // The largest key equals the row count. With distinct positive keys, that means they are
    // exactly 1 up to the count.
    EXPECT_EQ(countOf(db(), QStringLiteral("select max(Id_Coleira_Distrito) from Coleira_Distrito")), count("Coleira_Distrito"));
    // There is one link row per allotment even with the stations writing at once.
    EXPECT_EQ(count("Coleira_Lote_Coleira_Distrito"), count("Coleira_Distrito"));
}

} // namespace

// Each test above runs for every entry of allEnginesAndLevels, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CollarBatches, vetra::test::allEnginesAndLevels(), vetra::test::engineName);
