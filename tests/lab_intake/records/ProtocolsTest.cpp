// District protocols, reception and code deletion as services, on both engines: tables of
// (bulletins, quota, month) -> rows or message, and workstations doing the same at once.

#include "support/CanineFixture.h"
#include "lab_intake/IntakeFixture.h"

#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/reception/LabCodeDeletion.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_intake/records/reception/Reception.h"

#include "platform/db/Transaction.h"
#include "support/Workstations.h"

#include <array>
#include <mutex>
#include <set>

using vetra::canine_survey::BulletinKey;
using vetra::lab_intake::Arrival;
using vetra::lab_intake::CodeWithoutBulletins;
using vetra::lab_intake::IntakeRefused;
using vetra::lab_intake::ProtocolRequest;
using vetra::test::execSql;
namespace protocolMessage = vetra::lab_intake::protocolMessage;
namespace receptionMessage = vetra::lab_intake::receptionMessage;
namespace labCodeMessage = vetra::lab_intake::labCodeMessage;

using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;
using vetra::test::intake::kUser;
using vetra::test::intake::refusalOf;

namespace {

using Bulletin = std::pair<int, int>; // district, number

// Fixture for the protocol, reception and lab-code services. The test parameter picks the database
// engine and isolation level. Each helper writes or reads rows of inquiry kInca directly through
// SQL, so tests build and check state without going through the services under test.
class Protocols : public vetra::test::CanineDbTest
{
protected:
    // Adds bulletin number of district with samples samples; numproto and codlab default to null,
    // which leaves the bulletin free and unreceived. Sample codes are district/1000, then a letter
    // that advances every 10 samples, then number*10 + i%10. For example, district 3000, bulletin
    // 101 with 12 samples gives 3A1010 to 3A1019, then 3B1010 and 3B1011.
    void bulletin(int district, int number, int samples, const QVariant &numproto = {}, const QVariant &codlab = {})
    {
        // Every bulletin belongs to inquiry kInca and only district and number vary, so district
        // 4000 bulletin 101 is a different row from district 3000 bulletin 101.
        const BulletinKey k{kInca, district, number};
        addBulletin(k, numproto, {}, codlab);
        for (int i = 0; i < samples; ++i)
            addSample(k, QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + i / 10)).arg(number * 10 + i % 10));
    }
    // Inserts only a protocol header; bulletins join it through their own numproto, and mes may be
    // null. The row names no quota inquiry, which the next-inquiry test uses to show that such
    // rows charge their own inquiry.
    void protocol(int numproto, int district, const QVariant &mes)
    {
        execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, mes) values (:i, :p, :d, :m)"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}, {QStringLiteral("d"), district},
                 {QStringLiteral("m"), mes}});
    }
    // Inserts a quota row for a unit (district) and month. numinca is the inquiry that owns the
    // quota and may differ from kInca; qt is the number of samples allowed.
    void ledger(int id, int unit, int numinca, int mes, int qt)
    {
        execSql(db(),
                QStringLiteral("insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, qt_cota) "
                               "values (:id, :u, :i, :m, :q)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("u"), unit}, {QStringLiteral("i"), numinca},
                 {QStringLiteral("m"), mes}, {QStringLiteral("q"), qt}});
    }
    // Registers a lab code for kInca with no bulletin attached; tests pair it with a bulletin's
    // codlab so the code is both taken and carried.
    void codeRow(const QString &code)
    {
        execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca) values (:c, :i)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("i"), kInca}});
    }
    // The bulletins (district, number) of the inquiry that are in the protocol, in order.
    std::set<Bulletin> bulletinsOf(qint64 numproto)
    {
        // A set, so the result is sorted by (district, number) and compares equal to the expected
        // sets whatever the row order.
        std::set<Bulletin> out;
        for (const QVariantList &row : vetra::test::rowsOf(
                 db(), QStringLiteral("select numdistrito, numboletim from zk740041 where numinca = :i and numproto = :p"),
                 {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}}))
            out.insert({row.value(0).toInt(), row.value(1).toInt()});
        return out;
    }
    // Compares codlab exactly as stored, with no trimming or case folding, so it checks what was
    // written rather than what the service would match.
    std::set<Bulletin> bulletinsWithCode(const QString &code)
    {
        std::set<Bulletin> out;
        for (const QVariantList &row : vetra::test::rowsOf(
                 db(), QStringLiteral("select numdistrito, numboletim from zk740041 where numinca = :i and codlab = :c"),
                 {{QStringLiteral("i"), kInca}, {QStringLiteral("c"), code}}))
            out.insert({row.value(0).toInt(), row.value(1).toInt()});
        return out;
    }
    // Situacao of the bulletin's samples, joined in code order ("-" for null).
    QString situations(int district, int number)
    {
        // Rows come ordered by sample code, so the string is stable: two samples with no situation
        // give "--", two received ones give "CC".
        QStringList out;
        for (const QVariantList &row : vetra::test::rowsOf(
                 db(), QStringLiteral("select Situacao from zk740042 where numinca = :i and numdistrito = :d and "
                                      "numboletim = :b order by codamostra"),
                 {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), district}, {QStringLiteral("b"), number}}))
            out << (row.value(0).isNull() ? QStringLiteral("-") : row.value(0).toString());
        return out.join(QString());
    }
    // Sets the situation of every sample of kInca's bulletin in one update.
    void setSituation(int district, int number, const QString &situacao)
    {
        execSql(db(), QStringLiteral("update zk740042 set Situacao = :s where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("s"), situacao}, {QStringLiteral("i"), kInca}, {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
    }
    // Counts protocols of every inquiry and district, not just kInca's.
    int protocols() { return count(QStringLiteral("select count(*) from zk740044")); }
    // Counts every lab code row in the table, of any inquiry.
    int codes() { return count(QStringLiteral("select count(*) from zk740045")); }
    // Always for inquiry kInca, district kDistrict and user kUser. quotaInquiry names the inquiry
    // whose quota is charged and defaults to the protocol's own.
    ProtocolRequest request(QList<int> bulletins, int month, int quotaInquiry = kInca)
    {
        return {kInca, kDistrict, std::move(bulletins), quotaInquiry, month, kUser};
    }
};

// What a generation refused with, or "" for none.
TEST_P(Protocols, GenerateTakesWholeFreeBulletinsWithinTheQuotaAndTheSampleLimit)
{
    // District 3000: 10 for May, 100 for June, 4 for January of the next inquiry. Protocol 1 of
    // May already holds bulletin 103 (2 samples): 8 are left for May.
    ledger(1, kDistrict, kInca, 5, 10);
    // June's quota is large, so the 60-sample bulletin 110 meets only the sample limit, not the
    // quota.
    ledger(2, kDistrict, kInca, 6, 100);
    // Inquiry 13's January quota of 4 samples; it is only reached when a request names 13 as its
    // quota inquiry.
    ledger(3, kDistrict, 13, 1, 4);
    // Another district's May quota, which must never add to district kDistrict's availability.
    ledger(4, 4000, kInca, 5, 50);
    // The existing protocol 1 makes the next generated number 2 in every successful case.
    protocol(1, kDistrict, 5);
    bulletin(kDistrict, 101, 3);
    bulletin(kDistrict, 102, 2);
    // Already in protocol 1, so asking for it is refused. Its 2 samples are charged to May,
    // leaving 10 - 2 = 8.
    bulletin(kDistrict, 103, 2, 1);
    bulletin(kDistrict, 104, 3);
    // Exactly 60 samples: alone it passes in June, but with 111 it makes 61 and is refused.
    bulletin(kDistrict, 110, 60);
    bulletin(kDistrict, 111, 1);
    // A protocol number 0 is no protocol.
    bulletin(kDistrict, 120, 1, 0);
    // The same number in another district is another bulletin.
    bulletin(4000, 101, 2);

    // One generation attempt and what it must leave behind.
    struct Case
    {
        QList<int> bulletins;
        int quotaInquiry;
        int month;
        QString message;             // empty: generated as protocol 2
        // The bulletins expected in protocol 2 after a success; empty for refusals.
        std::set<Bulletin> taken;
    };
    // May has 8 left, so 101+102+104 = 3+2+3 = 8 passes and adding 111 makes 9. 110+111 = 61 is
    // over the limit in May too, where the sample refusal wins over the quota. 103 and the absent
    // 999 are both reported as taken. 120 in protocol 0 counts as free. A repeated 101 is taken
    // once. Inquiry 13's January has 4: enough for 101 (3), not for 101+102 (5). July has no
    // ledger row.
    const Case cases[] = {
        {{101}, kInca, 5, {}, {{kDistrict, 101}}},
        // 8 samples leave May's availability at exactly 0.
        {{101, 102, 104}, kInca, 5, {}, {{kDistrict, 101}, {kDistrict, 102}, {kDistrict, 104}}},
        {{101, 102, 104, 111}, kInca, 5, protocolMessage::noQuota, {}},
        {{110}, kInca, 6, {}, {{kDistrict, 110}}},
        {{110, 111}, kInca, 6, protocolMessage::tooManySamples, {}},
        // More than 60 is refused before the quota is looked at.
        {{110, 111}, kInca, 5, protocolMessage::tooManySamples, {}},
        {{}, kInca, 5, protocolMessage::noBulletins, {}},
        {{101, 103}, kInca, 5, protocolMessage::bulletinTaken.arg(103), {}},
        {{120}, kInca, 5, {}, {{kDistrict, 120}}},
        {{999}, kInca, 6, protocolMessage::bulletinTaken.arg(999), {}},
        {{101, 101}, kInca, 5, {}, {{kDistrict, 101}}},
        // January of the next inquiry, at the turn of the year.
        {{101}, 13, 1, {}, {{kDistrict, 101}}},
        {{101, 102}, 13, 1, protocolMessage::noQuota, {}},
        // A month without quota.
        {{111}, kInca, 7, protocolMessage::noQuota, {}},
    };
    // Cases run in sequence on one connection, each inside its own transaction.
    for (const Case &c : cases) {
        QStringList numbers;
        for (int n : c.bulletins)
            numbers << QString::number(n);
        // Labels failures with bulletins, quota inquiry and month, e.g. "101,102 / 13-1".
        SCOPED_TRACE(QStringLiteral("%1 / %2-%3").arg(numbers.join(QLatin1Char(','))).arg(c.quotaInquiry).arg(c.month).toStdString());
        // Each case on the same data: its writes are undone afterwards.
        vetra::db::Transaction around(db());
        qint64 numproto = 0;
        // refusalOf returns the refusal's message, or an empty string; numproto is set only when
        // generation returns.
        const QString message = refusalOf([&] { numproto = vetra::lab_intake::generateProtocol(db(), request(c.bulletins, c.month, c.quotaInquiry)); });
        EXPECT_EQ(message, c.message);
        if (c.message.isEmpty()) {
            // Rolling back earlier cases keeps protocol 1 the highest, so a success is always
            // number 2.
            EXPECT_EQ(numproto, 2);
            EXPECT_EQ(bulletinsOf(2), c.taken);
            // The new header records the requesting district, the user in cdauxsan, the month
            // asked for and a protocol date.
            const QList<QVariantList> rows = vetra::test::rowsOf(
                db(), QStringLiteral("select numdistrito, cdauxsan, mes, dataproto from zk740044 where numinca = :i and numproto = 2"),
                {{QStringLiteral("i"), kInca}});
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].value(0).toInt(), kDistrict);
            EXPECT_EQ(rows[0].value(1).toInt(), kUser);
            EXPECT_EQ(rows[0].value(2).toInt(), c.month);
            EXPECT_FALSE(rows[0].value(3).isNull());
        } else {
            // A refused request writes no header, so only protocol 1 remains.
            EXPECT_EQ(protocols(), 1);
            // Nor does it move any bulletin: a refusal never leaves part of the request taken.
            EXPECT_TRUE(bulletinsOf(2).empty());
        }
        // Refused or not, every case leaves protocol 1 holding just bulletin 103.
        EXPECT_EQ(bulletinsOf(1), (std::set<Bulletin>{{kDistrict, 103}}));
        // No ledger row is written: the protocol charges the month through its samples.
        EXPECT_EQ(count(QStringLiteral("select count(*) from laboratorio_cota")), 4);
        // Undoes this case's writes so the next case sees the original data.
        around.rollback();
    }
}

TEST_P(Protocols, AMonthOfTheNextInquirysQuotaCountsTheProtocolsChargedToIt)
{
    // At the turn of the year January's quota is the next inquiry's: 4 exams. January of the
    // protocols' own inquiry is a year earlier.
    ledger(1, kDistrict, 13, 1, 4);
    // The own inquiry's January, enough for either bulletin; it must not be consulted when 13 is
    // named as the quota inquiry.
    ledger(2, kDistrict, kInca, 1, 10);
    bulletin(kDistrict, 101, 3);
    bulletin(kDistrict, 102, 2);
    // No protocol exists yet, so the first one is number 1.
    EXPECT_EQ(vetra::lab_intake::generateProtocol(db(), request({101}, 1, 13)), 1);
    // The header records inquiry 13 in numinca_cota, which is what charges the protocol to that
    // inquiry's month.
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select numinca_cota from zk740044 where numinca = :i and numproto = 1"),
                                  {{QStringLiteral("i"), kInca}})
                  .toInt(),
              13);
    // Bulletin 101's 3 samples are charged to inquiry 13's January, leaving 4 - 3 = 1.
    EXPECT_EQ(vetra::lab_intake::quotaUsed(db(), kDistrict, 13, 1), 3);
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), kDistrict, 13, 1), 1);
    // The own inquiry's January sees none of it.
    EXPECT_EQ(vetra::lab_intake::quotaUsed(db(), kDistrict, kInca, 1), 0);
    // A second protocol against the same month sees the first one.
    EXPECT_EQ(refusalOf([&] { vetra::lab_intake::generateProtocol(db(), request({102}, 1, 13)); }), protocolMessage::noQuota);
    EXPECT_TRUE(bulletinsOf(2).empty());
    // Rows written without the quota's inquiry charged their own.
    protocol(5, kDistrict, 1);
    bulletin(kDistrict, 103, 2, 5);
    // Its 2 samples therefore land on the protocol's own inquiry, while inquiry 13 stays at 3.
    EXPECT_EQ(vetra::lab_intake::quotaUsed(db(), kDistrict, kInca, 1), 2);
    EXPECT_EQ(vetra::lab_intake::quotaUsed(db(), kDistrict, 13, 1), 3);
}

TEST_P(Protocols, WorkstationsGeneratingForOneQuotaNeverOverdrawItNorShareABulletin)
{
    // 5 for May: two protocols of 3 samples cannot both pass.
    ledger(1, kDistrict, kInca, 5, 5);
    // June is roomy, so round two can only clash over bulletins.
    ledger(2, kDistrict, kInca, 6, 100);
    bulletin(kDistrict, 301, 3);
    bulletin(kDistrict, 302, 3);
    // 303 and 304 have one sample each.
    bulletin(kDistrict, 303, 1);
    bulletin(kDistrict, 304, 1);

    // The two stations' requests and the outcome expected for the pair.
    struct Round
    {
        // One request per station, indexed by station number.
        std::array<QList<int>, 2> bulletins;
        int month;
        int generated;            // how many workstations generate
        QString refusal;          // what the other one is told
    };
    // Round one: 3 + 3 = 6 exceeds May's 5, so one station generates and the other gets noQuota.
    // Round two: both ask for 303 and 304 in opposite order. The loser may be told either number,
    // depending on which it reached first, so refusal is left empty and checked loosely.
    const Round rounds[] = {
        {{QList<int>{301}, QList<int>{302}}, 5, 1, protocolMessage::noQuota},
        {{QList<int>{303, 304}, QList<int>{304, 303}}, 6, 1, QString()},
    };
    // Rounds accumulate, so round one's protocol is still there when round two runs.
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.month);
        // Counted first so each round must add exactly one protocol.
        const int before = protocols();
        // The callback runs on both stations at once, so the shared lists are touched only under
        // this lock.
        std::mutex mutex;
        QStringList refusals;
        std::vector<qint64> numbers;
        // Two stations built from the test database's parameters; each call receives the Database
        // of its station.
        vetra::test::Workstations stations(testDb().params(), 2);
        stations.start([&](vetra::db::Database &d, int station) {
            ProtocolRequest r{kInca, kDistrict, round.bulletins[size_t(station)], kInca, round.month, kUser};
            // Only IntakeRefused is recorded as a refusal; anything else leaves the callback.
            try {
                const qint64 n = vetra::lab_intake::generateProtocol(d, r);
                std::lock_guard lock(mutex);
                numbers.push_back(n);
            } catch (const IntakeRefused &e) {
                std::lock_guard lock(mutex);
                refusals << e.message();
            }
        });
        // finish must return without throwing before any result is read.
        ASSERT_NO_THROW(stations.finish());
        // Exactly round.generated stations got a number, and the rest a refusal.
        ASSERT_EQ(int(numbers.size()), round.generated);
        ASSERT_EQ(refusals.size(), 2 - round.generated);
        if (!round.refusal.isEmpty())
            EXPECT_EQ(refusals[0], round.refusal);
        else
            EXPECT_TRUE(refusals[0] == protocolMessage::bulletinTaken.arg(303)
                        || refusals[0] == protocolMessage::bulletinTaken.arg(304))
                << refusals[0].toStdString();
        // One header per round, whoever won.
        EXPECT_EQ(protocols(), before + 1);
        // The winner holds all its bulletins.
        const std::set<Bulletin> held = bulletinsOf(numbers[0]);
        // Both requests of a round have the same size, so either comparison shows the winner holds
        // all its bulletins and lost none to the other station.
        EXPECT_TRUE(qsizetype(held.size()) == round.bulletins[0].size() || qsizetype(held.size()) == round.bulletins[1].size());
    }
    // May holds one protocol of 3 samples: 2 left.
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), kDistrict, kInca, 5), 2);

    // Two workstations with quota enough and other bulletins both generate, under two numbers.
    bulletin(kDistrict, 305, 1);
    // 305 and 306 have one sample each and belong to neither earlier round.
    bulletin(kDistrict, 306, 1);
    std::mutex mutex;
    std::set<qint64> numbers;
    vetra::test::Workstations stations(testDb().params(), 2);
    stations.start([&](vetra::db::Database &d, int station) {
        // Station 0 asks for 305 and station 1 for 306, both in June.
        const qint64 n = vetra::lab_intake::generateProtocol(d, {kInca, kDistrict, {305 + station}, kInca, 6, kUser});
        std::lock_guard lock(mutex);
        numbers.insert(n);
    });
    ASSERT_NO_THROW(stations.finish());
    // Protocols 1 and 2 came from the two rounds, so the simultaneous generations must take 3 and
    // 4 and never share a number.
    EXPECT_EQ(numbers, (std::set<qint64>{3, 4}));
}

// Another workstation's protocol of the month is written and not yet committed when this one is
// generated: this one waits for it and checks the quota with its samples counted, under either
// isolation level (a snapshot older than the wait would not see them).
TEST_P(Protocols, AProtocolWaitingForAnotherOfTheSameQuotaCountsItsSamples)
{
    // May allows 5; 301 and 302 have 3 samples each.
    ledger(1, kDistrict, kInca, 5, 5);
    bulletin(kDistrict, 301, 3);
    bulletin(kDistrict, 302, 3);
    bulletin(kDistrict, 303, 2);
    // Another connection generates May's protocol of bulletin 301 and is held open before
    // committing.
    vetra::test::HeldTransaction other(testDb().params(), [](vetra::db::Database &d) {
        vetra::lab_intake::generateProtocol(d, {kInca, kDistrict, {301}, kInca, 5, kUser});
    });
    // Blocks until the other workstation's protocol is written.
    other.waitUntilHeld();
    other.release();
    // With the other's 3 samples counted, 3 + 3 = 6 exceeds 5, so this generation is refused
    // rather than overdrawing.
    EXPECT_EQ(refusalOf([&] { vetra::lab_intake::generateProtocol(db(), request({302}, 5)); }), protocolMessage::noQuota);
    // finish reports whether the held generation was waited on.
    const bool waited = other.finish();
    // Only PostgreSQL is required to show the wait.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the generation did not meet the other workstation's";
    }
    // Once both finish, the committed protocol holds 3 of May's 5.
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), kDistrict, kInca, 5), 2);
    // What is left still goes, under the next number.
    EXPECT_EQ(vetra::lab_intake::generateProtocol(db(), request({303}, 5)), 2);
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), kDistrict, kInca, 5), 0);
    EXPECT_EQ(protocols(), 2);
}

TEST_P(Protocols, DeleteIsRefusedWhileABulletinHasACodeAndOtherwiseFreesEverything)
{
    // Protocol 1: bulletin 101 carries code 3JA1 and bulletin 102 none; one coded bulletin is
    // enough to block deletion.
    protocol(1, kDistrict, 5);
    bulletin(kDistrict, 101, 2, 1, QStringLiteral("3JA1"));
    bulletin(kDistrict, 102, 1, 1);
    codeRow(QStringLiteral("3JA1"));
    // Protocol 2 has no code and can be deleted; 103's samples start at D to show that deletion
    // resets them.
    protocol(2, kDistrict, 5);
    bulletin(kDistrict, 103, 2, 2);
    bulletin(kDistrict, 104, 1, 2);
    setSituation(kDistrict, 103, QStringLiteral("D"));
    // Same bulletin number in another district, without protocol: untouched.
    bulletin(4000, 103, 1);
    setSituation(4000, 103, QStringLiteral("D"));
    // Protocol 3 has no bulletins.
    protocol(3, kDistrict, 5);
    // Protocol 4 belongs to district 4000, so district kDistrict may not delete it.
    protocol(4, 4000, 5);
    bulletin(4000, 105, 1, 4);

    struct Case
    {
        qint64 numproto;
        QString message;
    };
    // Expected messages in order; an empty message means the protocol was deleted.
    const Case cases[] = {
        {1, protocolMessage::hasLabCode},
        {2, {}},
        // Without bulletins it just goes.
        {3, {}},
        // Another district's protocol is not the user's to delete.
        {4, protocolMessage::notFound},
        {99, protocolMessage::notFound},
    };
    // No transaction here, so the deletions of 2 and 3 stay for the checks below.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numproto);
        EXPECT_EQ(refusalOf([&] { vetra::lab_intake::deleteProtocol(db(), kInca, c.numproto, kDistrict); }), c.message);
    }
    // The refused protocols 1 and 4 remain.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740044 where numproto in (1, 4)")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740044 where numproto in (2, 3)")), 0);
    // The refused deletion leaves protocol 1's bulletins and their samples as they were.
    EXPECT_EQ(bulletinsOf(1), (std::set<Bulletin>{{kDistrict, 101}, {kDistrict, 102}}));
    EXPECT_EQ(situations(kDistrict, 101), QStringLiteral("--"));
    EXPECT_TRUE(bulletinsOf(2).empty());
    // Deleting protocol 2 freed 103 and 104 and set every sample to A, overwriting 103's D.
    EXPECT_EQ(situations(kDistrict, 103), QStringLiteral("AA"));
    EXPECT_EQ(situations(kDistrict, 104), QStringLiteral("A"));
    // The other district's 103 keeps D, because the reset is keyed by district as well as number.
    EXPECT_EQ(situations(4000, 103), QStringLiteral("D"));
    EXPECT_EQ(bulletinsOf(4), (std::set<Bulletin>{{4000, 105}}));

    // Once the code is taken back, the protocol can go.
    vetra::lab_intake::deleteLabCode(db(), kInca, QStringLiteral("3JA1"), CodeWithoutBulletins::Deletable);
    EXPECT_EQ(refusalOf([&] { vetra::lab_intake::deleteProtocol(db(), kInca, 1, kDistrict); }), QString());
    EXPECT_TRUE(bulletinsOf(1).empty());
    // Freed samples get A, as they did for protocol 2.
    EXPECT_EQ(situations(kDistrict, 101), QStringLiteral("AA"));
    // The freed bulletins can go into a new protocol.
    ledger(1, kDistrict, kInca, 5, 10);
    // Protocol 4 of district 4000 is the highest.
    EXPECT_EQ(vetra::lab_intake::generateProtocol(db(), request({101, 102, 103}, 5)), 5);
}

TEST_P(Protocols, ReceiveGivesTheCheckedCodeToEveryBulletinAndMarksTheSamples)
{
    // Protocol 5 holds 101 (2 samples, no situation) and 102 (1 sample, A); a successful reception
    // covers all 3.
    protocol(5, kDistrict, 5);
    bulletin(kDistrict, 101, 2, 5);
    bulletin(kDistrict, 102, 1, 5);
    setSituation(kDistrict, 102, QStringLiteral("A"));
    // District 4000 bulletin 101 is in no protocol; reception must not touch it.
    bulletin(4000, 101, 1);
    protocol(6, kDistrict, 5);
    // Protocol 6 was already received as 3JA1, whose code row exists.
    bulletin(kDistrict, 103, 1, 6, QStringLiteral("3JA1"));
    codeRow(QStringLiteral("3JA1"));
    // Protocol 7 has no bulletins.
    protocol(7, kDistrict, 5);

    struct Case
    {
        qint64 numproto;
        QString typed;
        QString message;
    };
    // The typed code is trimmed and upper-cased, so " 3fv12 " is stored as 3FV12. Blank gives
    // noCode and 3JA1 is already taken. Two malformed codes get messages of their own. Protocol 6
    // reports the code it already has. An empty protocol and a missing one both give noProtocol.
    const Case cases[] = {
        {5, QStringLiteral(" 3fv12 "), {}},
        {5, QStringLiteral("  "), receptionMessage::noCode},
        {5, QStringLiteral("3JA1"), vetra::lab_intake::duplicateLabCodeMessage()},
        {5, QStringLiteral("3JE1"), QStringLiteral("Código do laboratório inválido. Verifique o mês corretamete.")},
        {5, QStringLiteral("XJA1"), QStringLiteral("Código do laboratório inválido.")},
        {6, QStringLiteral("3FV12"), receptionMessage::alreadyReceived.arg(QStringLiteral("3JA1"))},
        // A protocol without bulletins, and none at all.
        {7, QStringLiteral("3FV12"), receptionMessage::noProtocol},
        {99, QStringLiteral("3FV12"), receptionMessage::noProtocol},
    };
    // Each case is undone at its end, so every successful reception starts from the same data.
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.numproto).arg(c.typed).toStdString());
        vetra::db::Transaction around(db());
        // Filled only when receiveProtocol returns.
        vetra::lab_intake::ReceptionResult result;
        EXPECT_EQ(refusalOf([&] { result = vetra::lab_intake::receiveProtocol(db(), kInca, c.numproto, c.typed, kUser); }),
                  c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(result.code, QStringLiteral("3FV12"));
            // Protocol 5's 2 bulletins and its 2 + 1 = 3 samples.
            EXPECT_EQ(result.bulletins, 2);
            EXPECT_EQ(result.samples, 3);
            EXPECT_EQ(bulletinsWithCode(QStringLiteral("3FV12")), (std::set<Bulletin>{{kDistrict, 101}, {kDistrict, 102}}));
            // Every sample of the protocol becomes C, including 102's earlier A.
            EXPECT_EQ(situations(kDistrict, 101), QStringLiteral("CC"));
            EXPECT_EQ(situations(kDistrict, 102), QStringLiteral("C"));
            EXPECT_EQ(situations(4000, 101), QStringLiteral("-"));
            // One code row, stamped with the user and a date and no quota code.
            const QList<QVariantList> rows = vetra::test::rowsOf(
                db(), QStringLiteral("select cdauxsan, dtcodlab, CodigoCota from zk740045 where numinca = :i and codlab = '3FV12'"),
                {{QStringLiteral("i"), kInca}});
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].value(0).toInt(), kUser);
            EXPECT_FALSE(rows[0].value(1).isNull());
            EXPECT_TRUE(rows[0].value(2).isNull());
            // The protocol now reports its code.
            EXPECT_EQ(vetra::lab_intake::receivedCode(db(), kInca, 5), QStringLiteral("3FV12"));
            // What carries the code, found whatever the case typed.
            const auto coded = vetra::lab_intake::bulletinsWithCode(db(), kInca, QStringLiteral(" 3fv12"));
            ASSERT_EQ(coded.size(), 2);
            EXPECT_EQ(coded[0].numdistrito, kDistrict);
            EXPECT_EQ(coded[0].numboletim, 101);
            EXPECT_EQ(coded[0].samples, sampleCodes({kInca, kDistrict, 101}));
            EXPECT_EQ(coded[1].numboletim, 102);
            EXPECT_EQ(coded[1].samples, sampleCodes({kInca, kDistrict, 102}));
            // A code is looked up within one inquiry only.
            EXPECT_EQ(vetra::lab_intake::bulletinsWithCode(db(), kInca + 1, QStringLiteral("3FV12")).size(), 0);
        } else {
            // A refusal leaves only the 3JA1 code row, puts no code on any bulletin and changes no
            // sample.
            EXPECT_TRUE(vetra::lab_intake::bulletinsWithCode(db(), kInca, QStringLiteral("3FV12")).isEmpty());
            EXPECT_EQ(codes(), 1);
            EXPECT_TRUE(bulletinsWithCode(QStringLiteral("3FV12")).empty());
            EXPECT_EQ(situations(kDistrict, 101), QStringLiteral("--"));
            EXPECT_EQ(situations(kDistrict, 102), QStringLiteral("A"));
        }
        // Undo before the next case.
        around.rollback();
    }
    // After all the rollbacks, protocol 5 has no code while protocol 6 keeps the one set up for
    // it.
    EXPECT_EQ(vetra::lab_intake::receivedCode(db(), kInca, 5), QString());
    EXPECT_EQ(vetra::lab_intake::receivedCode(db(), kInca, 6), QStringLiteral("3JA1"));
}

TEST_P(Protocols, AProtocolReceivedOnTwoWorkstationsAtOnceGetsItsCodeOnce)
{
    // Protocol 5 has two bulletins, so a reception run twice could mix codes across them.
    protocol(5, kDistrict, 5);
    bulletin(kDistrict, 101, 2, 5);
    bulletin(kDistrict, 102, 1, 5);
    protocol(6, kDistrict, 5);
    bulletin(kDistrict, 103, 1, 6);

    struct Round
    {
        qint64 numproto;
        std::array<QString, 2> codes;
        bool sameCode;
    };
    // Different codes for protocol 5: the loser sees the protocol already received under the
    // winner's code. The same code for protocol 6: the loser is told the code is a duplicate.
    const Round rounds[] = {
        {5, {QStringLiteral("3FV1"), QStringLiteral("3FV2")}, false},
        {6, {QStringLiteral("3FV3"), QStringLiteral("3FV3")}, true},
    };
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.numproto);
        std::mutex mutex;
        QStringList given;
        QStringList refusals;
        // Two stations, each call receiving the Database of its station.
        vetra::test::Workstations stations(testDb().params(), 2);
        // Each station types its own code for the same protocol.
        stations.start([&](vetra::db::Database &d, int station) {
            try {
                const auto result = vetra::lab_intake::receiveProtocol(d, kInca, round.numproto, round.codes[size_t(station)], kUser);
                std::lock_guard lock(mutex);
                given << result.code;
            } catch (const IntakeRefused &e) {
                std::lock_guard lock(mutex);
                refusals << e.message();
            }
        });
        ASSERT_NO_THROW(stations.finish());
        // Exactly one station received the protocol and one was refused.
        ASSERT_EQ(given.size(), 1);
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_EQ(refusals[0], round.sameCode ? vetra::lab_intake::duplicateLabCodeMessage()
                                              : receptionMessage::alreadyReceived.arg(given[0]));
        // Every bulletin of the protocol carries the winner's code, none the loser's.
        EXPECT_EQ(bulletinsOf(round.numproto), bulletinsWithCode(given[0]));
        // Only one of the two codes was stored; when the codes are equal, the query counts that
        // single row.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740045 where codlab in ('%1', '%2')")
                            .arg(round.codes[0], round.codes[1])),
                  1);
    }
}

// arrivalOf depends only on the collection time and now; no database is used.
TEST(Arrival, InTimeUntilMidnightFifteenDaysAfterCollection)
{
    const QDateTime collected(QDate(2026, 3, 10), QTime(0, 0));
    struct Case
    {
        QDateTime collected;
        QDateTime now;
        Arrival expected;
    };
    // Collection on the 10th at 00:00 is in time through 23:59:59 of the 24th and late from 00:00
    // of the 25th (10 + 15). Counting across a month and year end, the 20th runs to the 4th. A
    // missing collection time is late.
    const Case cases[] = {
        {collected, collected, Arrival::InTime},
        {collected, QDateTime(QDate(2026, 3, 24), QTime(23, 59, 59)), Arrival::InTime},
        {collected, QDateTime(QDate(2026, 3, 25), QTime(0, 0)), Arrival::Late},
        {collected, QDateTime(QDate(2026, 4, 30), QTime(9, 0)), Arrival::Late},
        // Across the turn of a month and a year.
        {QDateTime(QDate(2026, 12, 20), QTime(0, 0)), QDateTime(QDate(2027, 1, 3), QTime(23, 59, 59)), Arrival::InTime},
        {QDateTime(QDate(2026, 12, 20), QTime(0, 0)), QDateTime(QDate(2027, 1, 4), QTime(0, 0)), Arrival::Late},
        {QDateTime(), collected, Arrival::Late},
    };
    // Failures are labelled by the moment judged.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(vetra::lab_intake::arrivalOf(c.collected, c.now), c.expected);
    }
}

TEST_P(Protocols, ArrivingBulletinsAreJudgedOnTheServersDate)
{
    // The server's clock, not this machine's, so the cases match what arrivingBulletins judges
    // against.
    const QDateTime now = db().serverNow();
    protocol(5, kDistrict, 5);
    struct Case
    {
        int number;
        QDateTime collected;
        Arrival expected;
    };
    // An hour either side of the boundary: the judgement does not hang on the moment the test runs.
    const Case cases[] = {
        {101, now.addDays(-15).addSecs(3600), Arrival::InTime},
        {102, now.addDays(-15).addSecs(-3600), Arrival::Late},
        {103, now.addDays(-2), Arrival::InTime},
        {104, QDateTime(), Arrival::Late},
    };
    for (const Case &c : cases) {
        // Bulletin n gets n - 100 samples, so 101 has 1 and 104 has 4, all in protocol 5.
        bulletin(kDistrict, c.number, c.number - 100, 5);
        // Sets each bulletin's collection time; 104 gets a null time, which arrivalOf treats as
        // late.
        execSql(db(), QStringLiteral("update zk740041 set dtcoleta = :c where numinca = :i and numboletim = :b"),
                {{QStringLiteral("c"), c.collected}, {QStringLiteral("i"), kInca}, {QStringLiteral("b"), c.number}});
    }
    // Received bulletins are not listed.
    bulletin(kDistrict, 105, 1, 5, QStringLiteral("3JA1"));
    // The same bulletin number in another district is another bulletin of the protocol.
    bulletin(4000, 101, 2, 5, QStringLiteral("3JA1"));
    // protocolSize also counts received bulletins and other districts: 4 + 2 = 6 bulletins and
    // 1+2+3+4+1+2 = 13 samples.
    const auto size = vetra::lab_intake::protocolSize(db(), kInca, 5);
    EXPECT_EQ(size.bulletins, 6);
    EXPECT_EQ(size.samples, 1 + 2 + 3 + 4 + 1 + 2);
    // A protocol with no bulletins gives zero.
    EXPECT_EQ(vetra::lab_intake::protocolSize(db(), kInca, 6).bulletins, 0);
    // arrivingBulletins drops coded bulletins, leaving 101 to 104 in number order.
    const auto arriving = vetra::lab_intake::arrivingBulletins(db(), kInca, 5);
    ASSERT_EQ(arriving.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].number);
        EXPECT_EQ(arriving[i].numboletim, cases[i].number);
        EXPECT_EQ(arriving[i].numdistrito, kDistrict);
        EXPECT_EQ(arriving[i].arrival, cases[i].expected);
        EXPECT_EQ(arriving[i].samples, sampleCodes({kInca, kDistrict, cases[i].number}));
        EXPECT_EQ(arriving[i].samples.size(), cases[i].number - 100);
    }
}

TEST_P(Protocols, ACodeGoesBackOnlyWithoutReleasedResults)
{
    protocol(1, kDistrict, 5);
    // Both bulletins of protocol 1 carry 3JA1.
    bulletin(kDistrict, 101, 2, 1, QStringLiteral("3JA1"));
    bulletin(kDistrict, 102, 1, 1, QStringLiteral("3JA1"));
    // 101 is received (C), and that must survive the code's deletion.
    setSituation(kDistrict, 101, QStringLiteral("C"));
    codeRow(QStringLiteral("3JA1"));
    // A code whose protocol was deleted: no bulletin carries it.
    codeRow(QStringLiteral("3FV9"));
    // 102's samples get a released result, which alone blocks taking back the code.
    execSql(db(), QStringLiteral("update zk740042 set confamostra = 'OK' where numboletim = 102"));

    // The check matches the code whatever its case.
    EXPECT_TRUE(vetra::lab_intake::labCodeHasReleasedResults(db(), kInca, QStringLiteral("3ja1")));
    struct Case
    {
        QString code;
        CodeWithoutBulletins mode;
        QString message;
    };
    // Released results refuse 3JA1 in either mode. 3FV9 has a row but no bulletin, so under
    // NotFound it is not found. 4MR1 and blank have no row, so even Deletable reports notFound.
    const Case cases[] = {
        {QStringLiteral("3JA1"), CodeWithoutBulletins::Deletable, labCodeMessage::released},
        {QStringLiteral("3JA1"), CodeWithoutBulletins::NotFound, labCodeMessage::released},
        {QStringLiteral("3FV9"), CodeWithoutBulletins::NotFound, labCodeMessage::notFound},
        {QStringLiteral("4MR1"), CodeWithoutBulletins::Deletable, labCodeMessage::notFound},
        {QStringLiteral(" "), CodeWithoutBulletins::Deletable, labCodeMessage::notFound},
    };
    // Every case is refused, so nothing changes between them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(refusalOf([&] { vetra::lab_intake::deleteLabCode(db(), kInca, c.code, c.mode); }), c.message);
    }
    // Both code rows remain, and 3JA1 is still on its 2 bulletins.
    EXPECT_EQ(codes(), 2);
    EXPECT_EQ(bulletinsWithCode(QStringLiteral("3JA1")).size(), 2u);

    // Clears the released result of every sample in the table.
    execSql(db(), QStringLiteral("update zk740042 set confamostra = null"));
    EXPECT_FALSE(vetra::lab_intake::labCodeHasReleasedResults(db(), kInca, QStringLiteral("3JA1")));
    // Found whatever the case typed.
    EXPECT_EQ(refusalOf([&] { vetra::lab_intake::deleteLabCode(db(), kInca, QStringLiteral("3ja1"), CodeWithoutBulletins::NotFound); }),
              QString());
    // Under Deletable, a code carried by no bulletin is removed.
    EXPECT_EQ(refusalOf([&] { vetra::lab_intake::deleteLabCode(db(), kInca, QStringLiteral("3FV9"), CodeWithoutBulletins::Deletable); }),
              QString());
    // Both code rows are gone.
    EXPECT_EQ(codes(), 0);
    // The bulletins keep their protocol and the samples their situation, and the protocol can be
    // received again under another code.
    EXPECT_EQ(bulletinsOf(1), (std::set<Bulletin>{{kDistrict, 101}, {kDistrict, 102}}));
    EXPECT_TRUE(bulletinsWithCode(QStringLiteral("3JA1")).empty());
    // Situations survive the code's removal: 101 stays CC.
    EXPECT_EQ(situations(kDistrict, 101), QStringLiteral("CC"));
    // Reception under a new code reaches both bulletins again.
    EXPECT_EQ(vetra::lab_intake::receiveProtocol(db(), kInca, 1, QStringLiteral("3JA2"), kUser).bulletins, 2);
}

// Runs every Protocols test once per engine and isolation level from allEnginesAndLevels, each run
// named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Protocols, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
