// Movements of the quota ledger on both engines: a table of movements -> the pairs written and
// the balances, the refusals, the memo texts, and two workstations spending one district's quota.

#include "lab_intake/IntakeFixture.h"
#include "lab_intake/records/IntakeRefusal.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_intake/records/quota/QuotaLedger.h"

#include "platform/db/DbError.h"
#include "platform/ui/Formats.h"

#include "support/StaffFixture.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include <gtest/gtest.h>

#include <mutex>

using vetra::lab_intake::IntakeRefused;
using vetra::lab_intake::QuotaMovementLine;
using vetra::lab_intake::QuotaMovementRequest;
namespace ledgerMessage = vetra::lab_intake::quotaLedgerMessage;

using vetra::test::intake::kInca;
using vetra::test::intake::kUser;

namespace {

// These are the unit numbers written to nridedis. kPool receives every initial distribution, and
// kCentral gets the mirror row of each one.
constexpr int kNorth = 1000;
constexpr int kSouth = 2000;
constexpr int kPool = 10;
constexpr int kCentral = 11;

// Each test runs for every engine and level listed in the instantiation at the end.
class QuotaLedger : public vetra::test::DbTest
{
protected:
    // The fields are the inquiry, the month, the signed quantity and the user who inserts the row.
    QuotaMovementRequest request(int month, qint64 quantity) { return {kInca, month, quantity, kUser}; }
    qint64 balance(int unit, int month) { return vetra::lab_intake::quotaBalance(db(), unit, kInca, month); }
    // "unit:qt:operacao:transacao" per row, in key order.
    QStringList rows()
    {
        // numinca and inserido_por are selected but left out of the text, so only unit, quantity,
        // operation and movement number are compared.
        QStringList out;
        for (const QVariantList &r : vetra::test::rowsOf(
                 db(), QStringLiteral("select nridedis, qt_cota, operacao, transacao, numinca, inserido_por from "
                                      "laboratorio_cota order by id_laboratorio_cota")))
            out << QStringLiteral("%1:%2:%3:%4").arg(r[0].toInt()).arg(r[1].toLongLong()).arg(r[2].toString()).arg(r[3].toLongLong());
        return out;
    }
    // A protocol of unit charged to month, holding samples samples: what the unit has used.
    void chargeProtocol(int unit, int numproto, int month, int samples)
    {
        // The bulletin is numbered after the protocol, and its samples X0 to X(n-1) carry the same
        // key. The month charged is the one on the protocol row.
        const QVariantMap key{{QStringLiteral("i"), kInca}, {QStringLiteral("d"), unit}, {QStringLiteral("p"), numproto}};
        QVariantMap protocol = key;
        protocol.insert(QStringLiteral("m"), month);
        vetra::test::execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, mes) values (:i, :p, :d, :m)"),
                             protocol);
        vetra::test::execSql(db(), QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto) values (:i, :d, :p, :p)"),
                             key);
        for (int i = 0; i < samples; ++i) {
            QVariantMap sample = key;
            sample.insert(QStringLiteral("c"), QStringLiteral("X%1").arg(i));
            vetra::test::execSql(db(), QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra) "
                                                      "values (:i, :d, :p, :c)"),
                                 sample);
        }
    }
};

// A movement: a transfer from donor to receiver, or an initial distribution when donor is 0.
struct Movement
{
    // A donor of 0 picks an initial distribution, which never reads receiver.
    int donor;
    int receiver;
    int month;
    qint64 quantity;
    QString refusal; // "" when written
};

// Returns the refusal text, or empty when the movement was written. Any other exception, such as a
// DbError, escapes and fails the test.
QString run(vetra::db::Database &db, const Movement &m)
{
    try {
        const QuotaMovementRequest r{kInca, m.month, m.quantity, kUser};
        if (m.donor == 0)
            vetra::lab_intake::distributeInitialQuota(db, r);
        else
            vetra::lab_intake::transferQuota(db, m.donor, m.receiver, r, QStringLiteral("item %1").arg(m.donor));
    } catch (const IntakeRefused &e) {
        return e.message();
    }
    return {};
}

TEST_P(QuotaLedger, MovementsWritePairsAndBalancesFollow)
{
    // Only written movements take a number, so refused lines consume none. Trace: pool 100 - 60 -
    // 5 = 35, central 100 - 5 = 95, north 60 - 60 + 0 = 0, south 60 - 0 = 60. Central is refused
    // as a donor even though its balance is 100 at that point.
    const Movement movements[] = {
        {0, kPool, 5, 100, {}},                 // movement 0: pool +100, central mirror
        {kPool, kNorth, 5, 60, {}},             // 1
        {kNorth, kSouth, 5, 60, {}},            // 2: exactly the donor's balance
        {kNorth, kSouth, 5, 1, ledgerMessage::insufficient.arg(QStringLiteral("item 1000")).arg(0)},
        {kSouth, kNorth, 5, 0, {}},             // 3: a transfer of 0 writes two rows of 0
        {kCentral, kNorth, 5, 1, ledgerMessage::centralLevelDonor},
        {kPool, kSouth, 6, 1, ledgerMessage::insufficient.arg(QStringLiteral("item 10")).arg(0)}, // other month
        {0, kPool, 5, -5, {}},                  // 4: taken back from the pool
        {0, kPool, 5, -36, ledgerMessage::withdrawalOverAvailability.arg(QStringLiteral("0000 - KOLVA")).arg(35)},
    };
    for (const Movement &m : movements) {
        SCOPED_TRACE(QStringLiteral("%1->%2 %3").arg(m.donor).arg(m.receiver).arg(m.quantity).toStdString());
        EXPECT_EQ(run(db(), m), m.refusal);
    }
    // Each transfer writes the receiver's positive CREDITO row first and then the donor's negative
    // DEBITO row. An initial distribution writes a positive CREDITO for the pool and a DEBITO of
    // the same positive amount for central. A take-back writes two negative DEBITO rows.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10:100:CREDITO:0"), QStringLiteral("11:100:DEBITO:0"),
                                   QStringLiteral("1000:60:CREDITO:1"), QStringLiteral("10:-60:DEBITO:1"),
                                   QStringLiteral("2000:60:CREDITO:2"), QStringLiteral("1000:-60:DEBITO:2"),
                                   QStringLiteral("1000:0:CREDITO:3"), QStringLiteral("2000:0:DEBITO:3"),
                                   QStringLiteral("10:-5:DEBITO:4"), QStringLiteral("11:-5:DEBITO:4")}));
    // Month 6 stays at 0 for every unit, since nothing written there.
    const std::tuple<int, int, qint64> balances[] = {
        {kPool, 5, 35}, {kCentral, 5, 95}, {kNorth, 5, 0}, {kSouth, 5, 60}, {kPool, 6, 0}, {kSouth, 6, 0}};
    for (const auto &[unit, month, expected] : balances) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(balance(unit, month), expected);
    }
    // The receiver of a transfer is named on its credit row.
    EXPECT_EQ(vetra::test::rowsOf(db(), QStringLiteral("select nridedis_operacao from laboratorio_cota where transacao = 2 "
                                                       "and operacao = 'CREDITO'"))
                  .value(0)
                  .value(0)
                  .toInt(),
              kSouth);
}

// On an empty table the first movement is numbered 0, and its two rows get keys 1 and 2 on both
// engines.
TEST_P(QuotaLedger, TheFirstMovementIsNumberZeroWithKeysOneAndTwo)
{
    EXPECT_EQ(vetra::lab_intake::distributeInitialQuota(db(), request(1, 10)), 0);
    EXPECT_EQ(vetra::test::rowsOf(db(), QStringLiteral("select min(id_laboratorio_cota), max(id_laboratorio_cota) "
                                                       "from laboratorio_cota"))
                  .value(0),
              (QVariantList{1, 2}));
}

// The triggers make the database reject any row for unit 11. Only the central mirror of an initial
// distribution names that unit, so its failure shows whether the pool's row written just before it
// survives.
TEST_P(QuotaLedger, AFailedSecondRowLeavesNoHalfMovement)
{
    vetra::lab_intake::distributeInitialQuota(db(), request(3, 10));
    // The server refuses the central level's mirror row, the second of the pair.
    if (isPostgres()) {
        // PostgreSQL needs a trigger function that raises the error. The other engine states the
        // condition on the trigger itself and aborts with RAISE.
        db().execDirect(QStringLiteral("CREATE FUNCTION recusa_central() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                       "IF NEW.nridedis = 11 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$"));
        db().execDirect(QStringLiteral("CREATE TRIGGER recusa_central BEFORE INSERT ON laboratorio_cota FOR EACH ROW "
                                       "EXECUTE FUNCTION recusa_central()"));
    } else {
        db().execDirect(QStringLiteral("CREATE TRIGGER recusa_central BEFORE INSERT ON laboratorio_cota "
                                       "WHEN NEW.nridedis = 11 BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    const QStringList before = rows();
    // The server's rejection comes back as a DbError, not as an IntakeRefused.
    EXPECT_THROW(vetra::lab_intake::distributeInitialQuota(db(), request(3, 4)), vetra::db::DbError);
    EXPECT_EQ(rows(), before);
    // The pool keeps only the first distribution's 10: its credit of 4 was undone along with the
    // refused mirror.
    EXPECT_EQ(balance(kPool, 3), 10);
    // The pool's own rows still go in: only the failed movement was undone.
    vetra::lab_intake::transferQuota(db(), kPool, kNorth, request(3, 4), QStringLiteral("10 - KOLVA"));
    // This transfer writes no central row, so the trigger never fires: 10 - 4 = 6.
    EXPECT_EQ(balance(kPool, 3), 6);
}

TEST_P(QuotaLedger, MemoLinesPairEachRowWithTheOtherUnit)
{
    vetra::lab_intake::distributeInitialQuota(db(), request(7, 30));
    vetra::lab_intake::transferQuota(db(), kPool, kNorth, request(7, 12), QStringLiteral("10 - KOLVA"));
    vetra::lab_intake::transferQuota(db(), kNorth, kCentral, request(7, 2), QStringLiteral("1000 - NORTE"));
    // North has two lines in month 7: a credit of 12 from the pool and a debit of -2 to central.
    const QList<QuotaMovementLine> lines = vetra::lab_intake::quotaMovementLines(db(), kNorth, kInca, 7);
    ASSERT_EQ(lines.size(), 2);
    // The insertion time is read back from the stored row and printed by formatDateTime in both
    // memo forms.
    EXPECT_TRUE(lines[0].insertedAt.isValid());
    const QString at0 = vetra::ui::formatDateTime(lines[0].insertedAt);
    const QString at1 = vetra::ui::formatDateTime(lines[1].insertedAt);
    // In the plain form the signed quantity is kept ("DE -2"), and the other unit's text follows
    // the fixed wording. Lines are followed by 32 underscores and the sum: 12 + (-2) = 10.
    EXPECT_EQ(vetra::lab_intake::quotaMovementMemo(QStringLiteral("1000 - NORTE"), lines, false),
              (QStringList{QStringLiteral("Movimentação do distrito: 1000 - NORTE"),
                           at0 + QStringLiteral(" CREDITO DE 12 COTAS  ORIUNDO DO  KOLVA"),
                           at1 + QStringLiteral(" DEBITO DE -2 COTAS  ORIUNDO DO   Nível Central - BAXEL"),
                           QString(32, QLatin1Char('_')), QStringLiteral("Total: 10")}));
    // The narrative form uses the description given for the unit's own name and shows magnitudes:
    // "doa 2" for a quantity of -2.
    EXPECT_EQ(vetra::lab_intake::quotaMovementMemo(QStringLiteral("NORTE"), lines, true),
              (QStringList{QStringLiteral("Movimentação do distrito: NORTE"),
                           QStringLiteral("NORTE recebe 12 cotas de  KOLVA dia ") + at0,
                           QStringLiteral("NORTE doa 2 cotas para   Nível Central - BAXEL dia ") + at1,
                           QString(32, QLatin1Char('_')), QStringLiteral("Total: 10")}));
    // Other months and inquiries stay out; a unit without movements has only its total.
    EXPECT_TRUE(vetra::lab_intake::quotaMovementLines(db(), kNorth, kInca, 8).isEmpty());
    EXPECT_TRUE(vetra::lab_intake::quotaMovementLines(db(), kNorth, kInca + 1, 7).isEmpty());
    // With no lines the memo still ends in a total of 0.
    EXPECT_EQ(vetra::lab_intake::quotaMovementMemo(QStringLiteral("x"), {}, false).last(), QStringLiteral("Total: 0"));
}

TEST(QuotaUnitNames, CutFromTheirDescriptions)
{
    // The expected cuts do not follow a single character position: KOLVA and NORTE lose their
    // whole prefix, and "CCZ" gives an empty name.
    const std::pair<const char *, const char *> cases[] = {
        {"11 - Nível Central - BAXEL", " Nível Central - BAXEL"}, // from its 5th character, blank included
        {"0000 - KOLVA", "KOLVA"},
        {"1000 - D. S. NORTE", "NORTE"},
        {"0000 - CCZ", ""},
    };
    for (const auto &[description, name] : cases)
        EXPECT_EQ(vetra::lab_intake::quotaUnitName(QString::fromUtf8(description)), QString::fromUtf8(name)) << description;
}

TEST_P(QuotaLedger, TwoWorkstationsSpendingOneDistrictNeverOverdrawIt)
{
    // North starts month 4 with 10 out of the pool's 100.
    vetra::lab_intake::distributeInitialQuota(db(), request(4, 100));
    vetra::lab_intake::transferQuota(db(), kPool, kNorth, request(4, 10), QStringLiteral("10 - KOLVA"));
    struct Round
    {
        qint64 each;     // what each workstation moves out of the north
        int written;     // how many get through
        qint64 leftOver; // the north's balance after
    };
    // With 6 each, only one of the two transfers fits into 10 and leaves 4. With 2 each, both fit
    // and leave 0.
    const Round rounds[] = {{6, 1, 4}, {2, 2, 0}};
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.each);
        // The mutex guards both lists, because the two workstations append to them from their own
        // threads.
        std::mutex mutex;
        QStringList refusals;
        QList<qint64> movements;
        // Each round opens two workstations on their own database connections, so the transfers
        // compete the way two separate clients would.
        vetra::test::Workstations stations(testDb().params(), 2);
        stations.start([&](vetra::db::Database &d, int station) {
            try {
                // Station 0 pays into the south and station 1 into the pool, so the two transfers
                // write different receiver rows while drawing on the same donor.
                const qint64 m = vetra::lab_intake::transferQuota(d, kNorth, station == 0 ? kSouth : kPool,
                                                                  request(4, round.each), QStringLiteral("1000 - NORTE"));
                std::lock_guard lock(mutex);
                movements << m;
            } catch (const IntakeRefused &e) {
                std::lock_guard lock(mutex);
                refusals << e.message();
            }
        });
        ASSERT_NO_THROW(stations.finish());
        EXPECT_EQ(movements.size(), round.written);
        EXPECT_EQ(refusals.size(), 2 - round.written);
        if (round.written == 1)
            EXPECT_EQ(refusals.value(0), ledgerMessage::insufficient.arg(QStringLiteral("1000 - NORTE")).arg(4));
        else
            EXPECT_NE(movements.value(0), movements.value(1));
        EXPECT_EQ(balance(kNorth, 4), round.leftOver);
    }
    // Every movement number holds exactly one credit and one debit that cancel out.
    EXPECT_TRUE(vetra::test::rowsOf(db(), QStringLiteral("select transacao from laboratorio_cota group by transacao "
                                                         "having count(*) <> 2 or (transacao > 0 and sum(qt_cota) <> 0)"))
                    .isEmpty());
    // Transfers only move quota between these three units, so their total stays at the 100 that
    // was distributed.
    EXPECT_EQ(balance(kPool, 4) + balance(kNorth, 4) + balance(kSouth, 4), 100);
}

TEST_P(QuotaLedger, ATakeBackNeedsWhatThePoolHasNotUsedYet)
{
    const QString unitItem = QStringLiteral("0000 - KOLVA");
    // The pool gets 40 and hands 10 to the north, leaving 30.
    vetra::lab_intake::distributeInitialQuota(db(), request(5, 40));
    vetra::lab_intake::transferQuota(db(), kPool, kNorth, request(5, 10), QStringLiteral("10 - KOLVA"));
    // The pool's balance is 30, of which its protocols already hold 4.
    chargeProtocol(kPool, 1, 5, 4);
    ASSERT_EQ(balance(kPool, 5), 30);
    struct Case
    {
        int month;
        qint64 quantity;
        qint64 available; // -1: booked
    };
    // Trace: -27 is refused with 26 available. -26 is written and leaves the balance at 4, all of
    // it used, so the next -1 is refused with 0. Month 6 has nothing to take back. A quantity of 0
    // passes without a check and still writes its pair.
    const Case cases[] = {
        {5, -27, 26}, // within the balance, beyond what is unused
        {5, -26, -1}, // exactly what is unused
        {5, -1, 0},
        {6, -1, 0},   // another month has nothing
        {5, 0, -1},   // nothing taken back: nothing to check
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.month).arg(c.quantity).toStdString());
        const QString refusal =
            c.available < 0 ? QString() : ledgerMessage::withdrawalOverAvailability.arg(unitItem).arg(c.available);
        // Asked before the question and again at the save, with the same answer.
        EXPECT_EQ(vetra::lab_intake::initialDistributionRefusal(db(), request(c.month, c.quantity), unitItem), refusal);
        const QStringList before = rows();
        QString refused;
        try {
            vetra::lab_intake::distributeInitialQuota(db(), request(c.month, c.quantity), unitItem);
        } catch (const IntakeRefused &e) {
            refused = e.message();
        }
        EXPECT_EQ(refused, refusal);
        // A written initial distribution adds its two rows. A refused one adds none.
        EXPECT_EQ(rows().size(), before.size() + (refusal.isEmpty() ? 2 : 0));
    }
    EXPECT_EQ(balance(kPool, 5), 4);
    // Central follows the pool's take-backs through its mirror rows: 40 - 26 + 0 = 14.
    EXPECT_EQ(balance(kCentral, 5), 14);
    // Availability is the balance of 4 minus the 4 samples already used.
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), kPool, kInca, 5), 0);
}

TEST_P(QuotaLedger, ATakeBackIsCheckedAgainWhenItIsSaved)
{
    // The pool has 30 in month 8 and nothing used, so 20 fits when checked.
    vetra::lab_intake::distributeInitialQuota(db(), request(8, 30));
    // Fine when the user is asked...
    EXPECT_TRUE(vetra::lab_intake::initialDistributionRefusal(db(), request(8, -20), QStringLiteral("0000 - KOLVA")).isEmpty());
    // ...but another workstation hands 15 out before the answer.
    {
        // This workstation's transfer has finished before the save below, so the save sees the
        // pool at 15.
        vetra::test::Workstations other(testDb().params(), 1);
        other.start([](vetra::db::Database &d, int) {
            vetra::lab_intake::transferQuota(d, kPool, kSouth, {kInca, 8, 15, kUser}, QStringLiteral("10 - KOLVA"));
        });
        ASSERT_NO_THROW(other.finish());
    }
    const QStringList before = rows();
    try {
        vetra::lab_intake::distributeInitialQuota(db(), request(8, -20), QStringLiteral("0000 - KOLVA"));
        ADD_FAILURE() << "the take-back went through";
    } catch (const IntakeRefused &e) {
        // The refusal quotes the 15 left after the other workstation's transfer, not the 30 seen
        // when the user was asked.
        EXPECT_EQ(e.message(), ledgerMessage::withdrawalOverAvailability.arg(QStringLiteral("0000 - KOLVA")).arg(15));
    }
    EXPECT_EQ(rows(), before);
    // The pool keeps 30 - 15, and nothing from the refused take-back is added.
    EXPECT_EQ(balance(kPool, 8), 15);
}

TEST_P(QuotaLedger, ATakeBackAndATransferOfThePoolAtOnceNeverOverdrawIt)
{
    // Both requests fit into 30 on their own, but not together.
    vetra::lab_intake::distributeInitialQuota(db(), request(9, 30));
    std::mutex mutex;
    int written = 0;
    QStringList refusals;
    vetra::test::Workstations stations(testDb().params(), 2);
    stations.start([&](vetra::db::Database &d, int station) {
        try {
            if (station == 0)
                vetra::lab_intake::distributeInitialQuota(d, {kInca, 9, -20, kUser});
            else
                vetra::lab_intake::transferQuota(d, kPool, kNorth, {kInca, 9, 20, kUser}, QStringLiteral("10 - KOLVA"));
            std::lock_guard lock(mutex);
            ++written;
        } catch (const IntakeRefused &e) {
            std::lock_guard lock(mutex);
            refusals << e.message();
        }
    });
    ASSERT_NO_THROW(stations.finish());
    // Exactly one request gets through, whichever workstation wins.
    EXPECT_EQ(written, 1);
    ASSERT_EQ(refusals.size(), 1);
    // Whichever came second saw the pool at 10.
    EXPECT_TRUE(refusals.first() == ledgerMessage::withdrawalOverAvailability.arg(QStringLiteral("0000 - KOLVA")).arg(10)
                || refusals.first() == ledgerMessage::insufficient.arg(QStringLiteral("10 - KOLVA")).arg(10))
        << refusals.first().toStdString();
    // Either way the pool ends at 30 - 20 = 10.
    EXPECT_EQ(balance(kPool, 9), 10);
}

// A transfer between two other units is written and not yet committed when this one is saved:
// this one waits for the movement number and takes the next, so each number keeps one pair and
// every memo lists each row once.
TEST_P(QuotaLedger, AMovementWaitingForAnotherUnitsMovementTakesTheNextNumber)
{
    constexpr int kWest = 3000;
    constexpr int kEast = 4000;
    // The initial distribution and the two transfers out of the pool take movements 0, 1 and 2.
    vetra::lab_intake::distributeInitialQuota(db(), request(4, 100));
    vetra::lab_intake::transferQuota(db(), kPool, kNorth, request(4, 10), QStringLiteral("10 - KOLVA"));
    vetra::lab_intake::transferQuota(db(), kPool, kWest, request(4, 10), QStringLiteral("10 - KOLVA"));
    // The other connection writes a transfer from west to east and holds it uncommitted until it
    // is released.
    vetra::test::HeldTransaction other(testDb().params(), [](vetra::db::Database &d) {
        vetra::lab_intake::transferQuota(d, kWest, kEast, {kInca, 4, 3, kUser}, QStringLiteral("3000 - OESTE"));
    });
    other.waitUntilHeld();
    other.release();
    qint64 movement = -1;
    EXPECT_NO_THROW(movement = vetra::lab_intake::transferQuota(db(), kNorth, kSouth, request(4, 4),
                                                                QStringLiteral("1000 - NORTE")));
    // finish() reports whether the two movements met. Only PostgreSQL is required to report that
    // they did.
    const bool waited = other.finish();
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the movement did not meet the other workstation's";
    }
    // Movements 0 to 2 were here before; the held one committed first.
    EXPECT_EQ(movement, 4);
    EXPECT_TRUE(vetra::test::rowsOf(db(), QStringLiteral("select transacao from laboratorio_cota group by transacao "
                                                         "having count(*) <> 2"))
                    .isEmpty());
    // Trace: south has one credit and north has its credit from the pool plus its debit to the
    // south. East has one credit, and west has its credit plus its debit to the east.
    for (const auto &[unit, rows] : {std::pair{kSouth, 1}, std::pair{kNorth, 2}, std::pair{kEast, 1}, std::pair{kWest, 2}}) {
        SCOPED_TRACE(unit);
        const QList<QuotaMovementLine> lines = vetra::lab_intake::quotaMovementLines(db(), unit, kInca, 4);
        EXPECT_EQ(lines.size(), rows);
        qint64 total = 0;
        for (const QuotaMovementLine &line : lines)
            total += line.quantity;
        // Summing a unit's memo lines gives its balance. For the north that is 10 - 4 = 6, which
        // shows that no row is missing or doubled.
        EXPECT_EQ(total, balance(unit, 4));
    }
    EXPECT_EQ(balance(kSouth, 4), 4);
    EXPECT_EQ(balance(kEast, 4), 3);
}

// The schema keeps a movement number to one movement: a row that would join a numbered pair fails,
// whatever unit it names; rows without a number stay free.
TEST_P(QuotaLedger, TheSchemaKeepsAMovementNumberToItsPair)
{
    vetra::lab_intake::transferQuota(db(), kPool, kNorth, request(4, 0), QStringLiteral("10 - KOLVA"));
    ASSERT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from laboratorio_cota where transacao = 0 "
                                                       "and linha_transacao in (1, 2)"))
                  .toInt(),
              2);
    // Each insert names unit 3000 and its own key, so the only thing a failure can come from is
    // the movement number and line.
    const auto insert = [this](int id, const QVariant &movement, const QVariant &line) {
        vetra::test::execSql(db(),
                             QStringLiteral("insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, "
                                            "qt_cota, transacao, linha_transacao) values (:id, 3000, :i, 4, 1, :t, :l)"),
                             {{QStringLiteral("id"), id}, {QStringLiteral("i"), kInca}, {QStringLiteral("t"), movement},
                              {QStringLiteral("l"), line}});
    };
    const struct
    {
        const char *name;
        QVariant movement;
        QVariant line;
        bool written;
    } cases[] = {
        {"a second first row", 0, 1, false},
        {"a second second row", 0, 2, false},
        {"a third row", 0, 3, false},
        {"a row of another number", 1, 1, true},
        {"rows without a number", QVariant(), QVariant(), true},
        {"and another", QVariant(), QVariant(), true},
    };
    // Explicit keys start at 101, clear of the two keys the transfer used.
    int id = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.written)
            EXPECT_NO_THROW(insert(++id, c.movement, c.line));
        else
            EXPECT_THROW(insert(++id, c.movement, c.line), vetra::db::DbError);
    }
    // That is the transfer's two rows plus the three inserts expected to pass.
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from laboratorio_cota")).toInt(), 5);
}

// Both engines are run at every level that allEnginesAndLevels lists.
INSTANTIATE_TEST_SUITE_P(Engines, QuotaLedger, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
