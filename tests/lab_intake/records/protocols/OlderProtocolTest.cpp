// The older protocol generations and what the older screens read, as services on both engines:
// generation as tables of (bulletins, limit, quota) -> protocol or message, the 56 and 308
// limits, numbering in the inquiry and over the whole table, workstations at once, the quota
// pie's figures by month code, the delivery sheet's dBase buffer read back, and the
// sample-control charts' figures.

#include "support/CanineFixture.h"
#include "lab_intake/IntakeFixture.h"

#include "lab_intake/records/protocols/OlderProtocol.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/tracking/SampleControl.h"

#include "platform/files/DbfReader.h"
#include "support/FileModes.h"
#include "support/Workstations.h"

#include <QTemporaryDir>
#include <mutex>
#include <set>

using vetra::canine_survey::BulletinKey;
using vetra::lab_intake::IntakeRefused;
using vetra::lab_intake::OldestProtocolRequest;
using vetra::lab_intake::OlderProtocolRequest;
using vetra::lab_intake::QuotaMonth;
using vetra::test::execSql;
namespace olderMessage = vetra::lab_intake::olderProtocolMessage;
namespace protocolMessage = vetra::lab_intake::protocolMessage;

using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;
using vetra::test::intake::kYear;
using vetra::test::intake::kUser;
using vetra::test::intake::refusalOf;

namespace {

// Fixture for the older and oldest protocol generations and for the figures the older screens
// read. Every test starts with two inquiries registered: kInca for kYear, and kInca - 1 for the
// year before.
class OlderProtocols : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        // Base setup runs first so the database is ready before the inquiries are inserted.
        CanineDbTest::SetUp();
        inquiry(kInca, kYear);
        inquiry(kInca - 1, kYear - 1);
    }
    // anoReferencia is written as text.
    void inquiry(int numinca, int year)
    {
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, anoReferencia) values (:i, :a)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("a"), QString::number(year)}});
    }
    // A bulletin of samples samples collected (and delivered) on day.
    void bulletin(int district, int number, int samples, const QDate &day = QDate(kYear, 6, 10), const QVariant &numproto = {},
                  const QVariant &codlab = {}, int numinca = kInca)
    {
        // Unlike the Protocols fixture, the inquiry can be chosen, so bulletins of the previous
        // inquiry can be set up.
        const BulletinKey k{numinca, district, number};
        addBulletin(k, numproto, {}, codlab);
        // Collection and delivery both become day at 00:00, and tipomat 0, because the older
        // figures select bulletins by these dates.
        execSql(db(),
                QStringLiteral("update zk740041 set dtcoleta = :c, dtentrega = :c, tipomat = 0 where numinca = :i and "
                               "numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("c"), QDateTime(day, QTime(0, 0))}, {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district}, {QStringLiteral("b"), number}});
        // Codes are district/1000, then a letter advancing every 100 samples, then number*100 +
        // i%100. For example, district 3000, bulletin 7, sample 2 gives 3A702.
        for (int i = 0; i < samples; ++i)
            addSample(k, QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + i / 100)).arg(number * 100 + i % 100));
    }
    // One quota row per month code: the month goes in as text, the district's figure in cota3000,
    // and cotaCCZ is always 7.
    void quotaRow(int codigo, int month, int year, int cota3000, int numinca = kInca)
    {
        execSql(db(),
                QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno, cota3000, cotaCCZ) "
                               "values (:c, :i, :m, :a, :q, 7)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("i"), numinca}, {QStringLiteral("m"), QString::number(month)},
                 {QStringLiteral("a"), year}, {QStringLiteral("q"), cota3000}});
    }
    void codeRow(const QString &code, int numinca = kInca)
    {
        execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca) values (:c, :i)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("i"), numinca}});
    }
    // Used only for numbering: the row sits in district 1000 with no month and sets the highest
    // number of an inquiry.
    void protocolRow(int numinca, int numproto)
    {
        execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito) values (:i, :p, 1000)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("p"), numproto}});
    }
    int protocols() { return count(QStringLiteral("select count(*) from zk740044")); }
    // Bulletins of the inquiry holding the protocol, in order.
    QList<int> bulletinsOf(qint64 numproto)
    {
        // Ordered by bulletin number, so it compares directly with the ordered list a test chose.
        QList<int> out;
        for (const QVariantList &row : vetra::test::rowsOf(
                 db(), QStringLiteral("select numboletim from zk740041 where numinca = :i and numproto = :p order by numboletim"),
                 {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}}))
            out << row.value(0).toInt();
        return out;
    }
    // Defaults to June of kYear, the month every bulletin is collected in unless a test says
    // otherwise.
    OlderProtocolRequest older(QList<int> bulletins, int month = 6)
    {
        return {kInca, kDistrict, std::move(bulletins), QuotaMonth{kYear, month}, kUser};
    }
    // The oldest request carries its own protocol date, 20 June of kYear, which becomes dataproto.
    OldestProtocolRequest oldest(QList<int> bulletins)
    {
        return {kInca, kDistrict, std::move(bulletins), kUser, QDate(kYear, 6, 20)};
    }
};

TEST_P(OlderProtocols, OlderGenerationIsATableOfBulletinsLimitAndQuota)
{
    struct Case
    {
        const char *name;
        QList<int> samples;   // a free bulletin of the district per entry, numbered 101, 102, ...
        int quota;            // June's quota of the district (-1: no June row)
        int committed;        // samples already in a protocol, collected in June, without code
        QString refusal;      // "" when a protocol is generated
    };
    // 30 + 26 = 56 is the older limit, and 57 is refused. 10 committed + 10 asked = 20 fills the
    // quota, while 10 + 11 = 21 exceeds it. With no June row there is no quota. An empty list gets
    // noBulletins.
    const Case cases[] = {
        {"one bulletin within quota", {5}, 50, 0, {}},
        {"exactly 56 samples", {30, 26}, 100, 0, {}},
        {"57 samples", {30, 27}, 100, 0, olderMessage::tooManySamples},
        {"quota exactly covers", {10}, 20, 10, {}},
        {"one sample over the quota", {11}, 20, 10, protocolMessage::noQuota},
        {"no row for the month", {1}, -1, 0, protocolMessage::noQuota},
        {"nothing listed", {}, 50, 0, protocolMessage::noBulletins},
    };
    // Cases share the database without rollback, so numbers only grow and every case gets fresh
    // bulletins.
    int number = 100;
    // Each quota row gets a new CodigoCota.
    int codigo = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only this case's June row.
        execSql(db(), QStringLiteral("delete from zk740047"));
        // Moves every bulletin made so far out of June, so earlier cases' samples do not count
        // against this case's quota.
        execSql(db(), QStringLiteral("update zk740041 set dtcoleta = :d where numinca = :i"),
                {{QStringLiteral("d"), QDateTime(QDate(kYear, 1, 5), QTime(0, 0))}, {QStringLiteral("i"), kInca}});
        if (c.quota >= 0)
            quotaRow(++codigo, 6, kYear, c.quota);
        // Samples already in a June protocol, collected June 3 and without code, count against the
        // quota; protocol number 900 + number keeps this bulletin out of every chosen list.
        if (c.committed > 0) {
            ++number;
            bulletin(kDistrict, number, c.committed, QDate(kYear, 6, 3), 900 + number);
        }
        QList<int> chosen;
        for (int s : c.samples) {
            // Chosen bulletins are collected on the default June 10.
            bulletin(kDistrict, ++number, s);
            chosen << number;
        }
        const int before = protocols();
        qint64 numproto = 0;
        const QString refusal = refusalOf([&] { numproto = vetra::lab_intake::generateOlderProtocol(db(), older(chosen)); });
        // Compared as std::string so that a failure prints both messages.
        EXPECT_EQ(refusal.toStdString(), c.refusal.toStdString());
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(protocols(), before + 1);
            EXPECT_EQ(bulletinsOf(numproto), chosen);
        } else {
            // A refusal adds no header and leaves every chosen bulletin without a protocol.
            EXPECT_EQ(protocols(), before);
            for (int b : chosen)
                EXPECT_TRUE(vetra::test::scalar(db(), QStringLiteral("select numproto from zk740041 where numinca = :i and numboletim = :b"),
                                   {{QStringLiteral("i"), kInca}, {QStringLiteral("b"), b}})
                                .isNull());
        }
    }
}

TEST_P(OlderProtocols, OlderProtocolTakesTheInquirysNextNumberTheServerDateAndQuotaZero)
{
    quotaRow(1, 6, kYear, 100);
    // This inquiry's highest number is 4, so the next is 5.
    protocolRow(kInca, 4);
    // A higher number in the previous inquiry is ignored, because older numbering runs within the
    // inquiry.
    protocolRow(kInca - 1, 40);
    bulletin(kDistrict, 1, 2);
    bulletin(kDistrict, 2, 3);
    // Repeated and unordered bulletins are taken once each, as 1 and 2.
    const qint64 n = vetra::lab_intake::generateOlderProtocol(db(), older({2, 1, 2}));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(bulletinsOf(5), (QList<int>{1, 2}));
    const QVariantList row = vetra::test::rowsOf(db(),
                                                 QStringLiteral("select numdistrito, dataproto, cdauxsan, codigoCota, mes "
                                                                "from zk740044 where numinca = :i and numproto = 5"),
                                                 {{QStringLiteral("i"), kInca}})
                                 .value(0);
    EXPECT_EQ(row.value(0).toInt(), kDistrict);
    // The protocol date is the server's date at midnight.
    EXPECT_EQ(row.value(1).toDateTime(), QDateTime(db().serverNow().date(), QTime(0, 0)));
    EXPECT_EQ(row.value(2).toInt(), kUser);
    // codigoCota is 0, and the header has no month.
    EXPECT_EQ(row.value(3).toInt(), 0);
    EXPECT_TRUE(row.value(4).isNull());
}

TEST_P(OlderProtocols, ABulletinTakenMeanwhileRefusesTheWholeGeneration)
{
    quotaRow(1, 6, kYear, 100);
    bulletin(kDistrict, 1, 2);
    // Bulletin 2 is already in protocol 9.
    bulletin(kDistrict, 2, 2, QDate(kYear, 6, 10), 9);
    // Bulletin 3 is free but belongs to district 1000, not to the requesting district.
    bulletin(1000, 3, 2);
    // Both lists fail on their last bulletin: one taken by another protocol, one of another
    // district, refused alike and with nothing written.
    for (const QList<int> &chosen : {QList<int>{1, 2}, QList<int>{1, 3}}) {
        const QString refusal =
            refusalOf([&] { vetra::lab_intake::generateOlderProtocol(db(), older(chosen)); });
        EXPECT_EQ(refusal, protocolMessage::bulletinTaken.arg(chosen.last()));
        EXPECT_EQ(protocols(), 0);
        EXPECT_TRUE(bulletinsOf(1).isEmpty());
    }
    // The oldest generation refuses a taken bulletin in the same way.
    const QString oldestRefusal = refusalOf([&] { vetra::lab_intake::generateOldestProtocol(db(), oldest({1, 2})); });
    EXPECT_EQ(oldestRefusal, protocolMessage::bulletinTaken.arg(2));
    EXPECT_EQ(protocols(), 0);
}

TEST_P(OlderProtocols, OldestGenerationIsATableOfBulletinsAndThe308Limit)
{
    struct Case
    {
        const char *name;
        QList<int> samples;
        QString refusal;
    };
    // 300 + 8 = 308 fits and one more sample is refused; the limit applies to the total of the
    // listed bulletins.
    const Case cases[] = {
        {"300 and 8", {300, 8}, {}},
        {"309", {300, 8, 1}, olderMessage::oldestLimit},
        {"one small bulletin", {1}, {}},
        {"nothing listed", {}, protocolMessage::noBulletins},
    };
    // The whole table's highest is another inquiry's.
    protocolRow(kInca - 1, 70);
    // The oldest numbering runs over the whole table. The previous inquiry's 70 is the highest, so
    // the first success is 71 and the next is 72.
    qint64 expected = 71;
    // Keeps bulletin numbers unique across cases.
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> chosen;
        for (int s : c.samples) {
            bulletin(kDistrict, ++number, s);
            chosen << number;
        }
        const int before = protocols();
        qint64 numproto = 0;
        const QString refusal = refusalOf([&] { numproto = vetra::lab_intake::generateOldestProtocol(db(), oldest(chosen)); });
        EXPECT_EQ(refusal.toStdString(), c.refusal.toStdString());
        if (c.refusal.isEmpty()) {
            // Only a success advances the expected number.
            EXPECT_EQ(numproto, expected++);
            EXPECT_EQ(bulletinsOf(numproto), chosen);
            // dataproto is the date carried by the request.
            EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select dataproto from zk740044 where numinca = :i and numproto = :p"),
                             {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}})
                          .toDateTime(),
                      QDateTime(QDate(kYear, 6, 20), QTime(0, 0)));
        } else {
            EXPECT_EQ(protocols(), before);
        }
    }
}

// No database: only the sum of total and count is judged against 308.
TEST(OlderProtocolLimit, TheOldestProtocolTakes308SamplesAndNoMore)
{
    struct Case
    {
        qint64 total;
        qint64 count;
        bool fits;
    };
    // 300 + 8 and 0 + 308 fit at exactly 308; 308 + 1, 300 + 9 and 0 + 309 all reach 309 and do
    // not.
    const Case cases[] = {{0, 300, true}, {300, 8, true}, {308, 1, false}, {300, 9, false}, {0, 308, true}, {0, 309, false}};
    for (const Case &c : cases)
        EXPECT_EQ(vetra::lab_intake::fitsOldestProtocol(c.total, c.count), c.fits) << c.total << " + " << c.count;
}

TEST_P(OlderProtocols, WorkstationsGeneratingAtOnceGetDifferentNumbers)
{
    quotaRow(1, 6, kYear, 100);
    // Four one-sample bulletins, one per station.
    for (int b = 1; b <= 4; ++b)
        bulletin(kDistrict, b, 1);
    std::mutex mutex;
    std::set<qint64> numbers;
    vetra::test::Workstations stations(testDb().params(), 4);
    stations.start([&](vetra::db::Database &d, int station) {
        // Stations 0 and 1 run the older generation on bulletins 1 and 2, and stations 2 and 3 the
        // oldest on 3 and 4, so the two numberings run against each other at once.
        const qint64 n = station < 2 ? vetra::lab_intake::generateOlderProtocol(d, older({station + 1}))
                                     : vetra::lab_intake::generateOldestProtocol(d, oldest({station + 1}));
        std::lock_guard lock(mutex);
        numbers.insert(n);
    });
    ASSERT_NO_THROW(stations.finish());
    // Four distinct numbers for four headers, each holding its single bulletin.
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(protocols(), 4);
    for (qint64 n : numbers)
        EXPECT_EQ(bulletinsOf(n).size(), 1);
}

// Another workstation's older protocol of June is written and not yet committed when this one is
// generated: this one waits and counts its samples against the quota, under either isolation
// level.
TEST_P(OlderProtocols, AnOlderProtocolWaitingForAnotherOfTheSameMonthCountsItsSamples)
{
    // June allows 5, and each bulletin has 3.
    quotaRow(1, 6, kYear, 5);
    bulletin(kDistrict, 1, 3);
    bulletin(kDistrict, 2, 3);
    // Another connection generates June's protocol of bulletin 1 and is held before committing.
    vetra::test::HeldTransaction other(testDb().params(), [this](vetra::db::Database &d) {
        vetra::lab_intake::generateOlderProtocol(d, older({1}));
    });
    other.waitUntilHeld();
    other.release();
    // Its 3 samples are counted, and 3 + 3 = 6 exceeds 5.
    EXPECT_EQ(refusalOf([&] { vetra::lab_intake::generateOlderProtocol(db(), older({2})); }), protocolMessage::noQuota);
    const bool waited = other.finish();
    // Only PostgreSQL must show the wait.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the generation did not meet the other workstation's";
    }
    // Only the other workstation's protocol exists.
    EXPECT_EQ(protocols(), 1);
    EXPECT_EQ(bulletinsOf(1), (QList<int>{1}));
}

TEST_P(OlderProtocols, TheQuotaPieCountsSentByTheMonthsCodeAndWaitingByCollection)
{
    quotaRow(1, 6, kYear, 20);
    quotaRow(2, 7, kYear, 5);
    // June: 4 received under "JN", July: 2 under "JL"; 3 of June waiting in a protocol, 2 free.
    codeRow(QStringLiteral("3JN1"));
    // Two code rows, one per month's reception.
    codeRow(QStringLiteral("3JL1"));
    // 4 samples received under the June code.
    bulletin(kDistrict, 1, 4, QDate(kYear, 6, 2), 1, QStringLiteral("3JN1"));
    // Collected in June, but by its code it counts as sent for July, per the cases below.
    bulletin(kDistrict, 2, 2, QDate(kYear, 6, 3), 2, QStringLiteral("3JL1"));
    // In protocol 3 without a code: 3 waiting.
    bulletin(kDistrict, 3, 3, QDate(kYear, 6, 4), 3);
    // Free: 2 more waiting.
    bulletin(kDistrict, 4, 2, QDate(kYear, 6, 5));
    // Not counted: another district, and a waiting bulletin of another month.
    bulletin(1000, 5, 6, QDate(kYear, 6, 5));
    // Waiting in August, which has no quota row.
    bulletin(kDistrict, 6, 1, QDate(kYear, 8, 5));

    struct Case
    {
        int month;
        qint64 quota, sent, notSent, available;
    };
    // June: 20 - 4 sent - (3 + 2) waiting = 11. July: 5 - 2 - 0 = 3. August: 0 - 0 - 1 = -1.
    const Case cases[] = {{6, 20, 4, 5, 11}, {7, 5, 2, 0, 3}, {8, 0, 0, 1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        const auto f = vetra::lab_intake::olderQuotaFigures(db(), kDistrict, kInca, {kYear, c.month});
        EXPECT_EQ(f.quota, c.quota);
        EXPECT_EQ(f.sent, c.sent);
        EXPECT_EQ(f.notSent, c.notSent);
        // available() equals quota - sent - notSent in every row above.
        EXPECT_EQ(f.available(), c.available);
    }
    // More waiting than quota: the available slice goes negative.
    bulletin(kDistrict, 7, 20, QDate(kYear, 7, 9));
    // Bulletin 7 adds 20 waiting samples to July.
    EXPECT_EQ(vetra::lab_intake::olderQuotaFigures(db(), kDistrict, kInca, {kYear, 7}).available(), 5 - 2 - 20);
    // Without a chosen month, sent counts the coded samples collected in the month.
    const auto fallback = vetra::lab_intake::olderQuotaFigures(db(), kDistrict, kInca, {kYear, 6}, false);
    // Counted by collection month instead: bulletin 1's 4 plus bulletin 2's 2 give 6.
    EXPECT_EQ(fallback.sent, 6);
    // June's generation sees the received 4 and the packed 3: 13 left.
    EXPECT_EQ(refusalOf([&] {
                  // 14 samples against 20 - 4 - 3 = 13; the free bulletin 4 is not counted by the
                  // generation.
                  bulletin(kDistrict, 8, 14);
                  vetra::lab_intake::generateOlderProtocol(db(), older({8}));
              }),
              protocolMessage::noQuota);
}

TEST_P(OlderProtocols, QuotaItemsAreTheInquirysRowsNewestFirst)
{
    // kInca has rows for March and December; the previous inquiry's row must not appear.
    quotaRow(1, 3, kYear, 1);
    quotaRow(2, 12, kYear, 1);
    quotaRow(1, 6, kYear - 1, 1, kInca - 1);
    // Returns one inquiry's rows, latest month first; the text joins the row's code with the month
    // written out and the year.
    const auto items = vetra::lab_intake::olderQuotaItems(db(), kInca);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text, QStringLiteral("2 -  Dezembro 2026"));
    EXPECT_EQ(items[0].month, (QuotaMonth{kYear, 12}));
    EXPECT_EQ(items[1].text, QStringLiteral("1 -  Março 2026"));
}

TEST_P(OlderProtocols, TheDeliveryBufferHoldsEachBulletinsCodesInOrder)
{
    // Bulletins 7 (3 samples) and 8 (14) are in protocol 5; bulletin 9 is in protocol 6 and must
    // not be listed.
    bulletin(kDistrict, 7, 3, QDate(kYear, 6, 2), 5);
    bulletin(kDistrict, 8, 14, QDate(kYear, 6, 2), 5);
    bulletin(kDistrict, 9, 1, QDate(kYear, 6, 2), 6);
    execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito) values (:i, 5, :d)"),
            {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), kDistrict}});
    // Only protocol 5 of the district, with bulletins in number order and codes in order.
    const auto bulletins = vetra::lab_intake::protocolBulletins(db(), kInca, 5, kDistrict);
    ASSERT_EQ(bulletins.size(), 2);
    EXPECT_EQ(bulletins[0].numboletim, 7);
    EXPECT_EQ(bulletins[0].codes, (QStringList{"3A700", "3A701", "3A702"}));
    EXPECT_EQ(bulletins[1].codes.size(), 14);

    // The buffer goes in a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(vetra::lab_intake::deliveryBufferName);
    vetra::lab_intake::writeDeliveryBuffer(path, bulletins);
    // The file is created for its owner only.
    EXPECT_EQ(vetra::test::modeOf(path), vetra::test::ownerOnlyFile);
    vetra::files::DbfReader table(path);
    // 15 fields: bol plus a1 to a14, one column per sample.
    ASSERT_EQ(table.fields().size(), 15);
    EXPECT_EQ(table.fields().at(6).width, 20);
    EXPECT_EQ(table.fields().at(1).width, 10);
    // One record per bulletin, in order.
    ASSERT_TRUE(table.next());
    EXPECT_EQ(table.value(QStringLiteral("bol")).toString(), QStringLiteral("7"));
    EXPECT_EQ(table.value(QStringLiteral("a1")).toString(), QStringLiteral("3A700"));
    EXPECT_EQ(table.value(QStringLiteral("a3")).toString(), QStringLiteral("3A702"));
    // Columns past a bulletin's last sample stay empty.
    EXPECT_EQ(table.value(QStringLiteral("a4")).toString(), QString());
    ASSERT_TRUE(table.next());
    EXPECT_EQ(table.value(QStringLiteral("bol")).toString(), QStringLiteral("8"));
    EXPECT_EQ(table.value(QStringLiteral("a14")).toString(), QStringLiteral("3A813"));
    // There is no third record.
    EXPECT_FALSE(table.next());

    // Fifteen samples do not fit, and the old buffer stays.
    bulletin(kDistrict, 10, 15, QDate(kYear, 6, 2), 5);
    // Bulletin 10 has 15 samples, one more than the 14 columns, so the write is refused and names
    // the bulletin.
    EXPECT_EQ(refusalOf([&] {
                  vetra::lab_intake::writeDeliveryBuffer(path, vetra::lab_intake::protocolBulletins(db(), kInca, 5, kDistrict));
              }),
              olderMessage::bulletinTooLong.arg(10));
    // The refused write leaves the earlier two-record file in place.
    EXPECT_EQ(vetra::files::DbfReader(path).rowCount(), 2);
}

TEST_P(OlderProtocols, SampleControlCountsTheInquirysBulletinsDeliveredInTheMonth)
{
    // June's quota row: 40 for the district and 7 in cotaCCZ.
    quotaRow(1, 6, kYear, 40);
    // District 3000: 12 keyed, 10 sent, 6 received, 4 of them released.
    bulletin(kDistrict, 1, 6, QDate(kYear, 6, 2), 1, QStringLiteral("3JN1"));
    // In protocol 1 without a code: sent but not received.
    bulletin(kDistrict, 2, 4, QDate(kYear, 6, 3), 1);
    // Free and delivered June 30, so it is only keyed. Keyed totals 6 + 4 + 2 = 12, and sent
    // totals 6 + 4 = 10.
    bulletin(kDistrict, 3, 2, QDate(kYear, 6, 30));
    // 4 of bulletin 1's 6 samples are released.
    execSql(db(), QStringLiteral("update zk740042 set confamostra = 'OK' where numboletim = 1 and codamostra in "
                                 "('3A100', '3A101', '3A102', '3A103')"));
    // The centre: 1 keyed.
    bulletin(0, 4, 1, QDate(kYear, 6, 15));
    // Not counted: delivered in May, in June of the year before, or of another inquiry.
    bulletin(kDistrict, 5, 3, QDate(kYear, 5, 31), 1);
    // June of the year before, even with a code, is not counted.
    bulletin(kDistrict, 6, 3, QDate(kYear - 1, 6, 10), 1, QStringLiteral("3JN1"));
    // The previous inquiry's June is excluded as well.
    bulletin(kDistrict, 7, 3, QDate(kYear, 6, 10), 1, {}, kInca - 1);

    const auto district = vetra::lab_intake::districtSampleControl(db(), kInca, {kYear, 6});
    EXPECT_TRUE(district.quotaFound);
    // Ten slots: district kDistrict's figures sit in slot 2 and district 0's in slot 9, where
    // cotaCCZ's 7 fills the quota.
    EXPECT_EQ(district.quota, (QList<qint64>{0, 0, 40, 0, 0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(district.first, (QList<qint64>{0, 0, 12, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(district.second, (QList<qint64>{0, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
    // Laboratory figures per slot: 6 received (coded) and 4 released.
    const auto lab = vetra::lab_intake::laboratorySampleControl(db(), kInca, {kYear, 6});
    EXPECT_EQ(lab.first, (QList<qint64>{0, 0, 6, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lab.second, (QList<qint64>{0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));

    // A month without a quota row: no quota, counts still there.
    const auto may = vetra::lab_intake::districtSampleControl(db(), kInca, {kYear, 5});
    // May has no quota row.
    EXPECT_FALSE(may.quotaFound);
    // Ten zeros.
    EXPECT_EQ(may.quota, QList<qint64>(10, 0));
    // Bulletin 5, delivered May 31 with 3 samples, gives May's keyed count.
    EXPECT_EQ(may.first[2], 3);
}

// Runs every OlderProtocols test once per engine and isolation level, each run named by
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, OlderProtocols, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
