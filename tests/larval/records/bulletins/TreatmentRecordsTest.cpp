// The treatment bulletin records: numbering, headers, places with their pending addresses, the
// rescue of a pending address and the concluded blocks, on both engines.

#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"
#include "support/Workstations.h"

#include "larval/records/bulletins/ConcludedBlocks.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/bulletins/TreatmentBulletin.h"
#include "larval/records/bulletins/TreatmentPlaces.h"
#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/NextKey.h"

#include <atomic>

namespace {

namespace treatment = vetra::larval::treatment;
namespace concluded = vetra::larval::concluded;
using vetra::larval::CampaignKind;
using vetra::larval::ConcludedBlock;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;

// Every row in these tests belongs to this treatment. kTreatment + 1 stands for another treatment
// whose rows must not be counted or touched.
constexpr int kTreatment = 6;

// The default type "F  " keeps its trailing blanks, and the stored column is read back with them
// (see HeaderKeepsItsStoredTypeAndTheServersTypingDate). Typist 77 and date 2024-03-06 are what
// the header tests expect.
treatment::Header header(const QString &type = QStringLiteral("F  "))
{
    treatment::Header h;
    h.treatment = kTreatment;
    h.district = 2000;
    h.type = type;
    h.area = 2005;
    h.agent = 11;
    h.crew = 3;
    h.supervisor = 12;
    h.week = 10;
    h.date = QDate(2024, 3, 6);
    h.typist = 77;
    return h;
}

// Fixture for the treatment tests; its helpers all use kTreatment.
class TreatmentRecords : public vetra::test::DbTest
{
protected:
    // Bulletin `number` of the treatment with the given stored type.
    void addBulletin(int number, const QString &type = QStringLiteral("F  "))
    {
        // The bulletin number is passed to insertHeader apart from the header values.
        treatment::insertHeader(db(), header(type), number);
    }

    // The header as its screen reads it.
    vetra::db::AsRead headerRead(int bulletin)
    {
        // Selects the stored header row and keeps only headerColumns in the AsRead, the same set
        // of values a screen holds before changing or deleting the header.
        vetra::db::Query q(db());
        treatment::selectHeaderRow(q, kTreatment, bulletin);
        q.open();
        return vetra::db::AsRead::fromCurrentRow(q, q.fieldNames()).only(treatment::headerColumns());
    }

    // A change of a place shown as the screen reads it: the place and its address as stored now.
    treatment::PlaceSave changing(treatment::PlaceSave s)
    {
        // The place must exist, or the test fails. Its address is read only when one is stored;
        // otherwise addressShown is left as the PlaceSave had it, so the change is judged against
        // no address shown.
        EXPECT_TRUE(treatment::readPlace(db(), kTreatment, s.place.bulletin, s.place.place, &s.placeAsRead));
        vetra::db::AsRead address;
        if (treatment::readAddress(db(), kTreatment, s.place.bulletin, s.place.place, &address))
            s.addressShown = address;
        return s;
    }

    treatment::PlaceSave place(int bulletin, int number, int pendency = 0)
    {
        treatment::PlaceSave s;
        s.place.treatment = kTreatment;
        s.place.bulletin = bulletin;
        s.place.place = number;
        s.place.block = QStringLiteral("00012");
        s.place.unitType = QStringLiteral("R");
        // A place with no pendency gets larvicide 3, and a pending one 0. Every place carries
        // street 501, number 120 and complement "FUNDOS", whether or not it is pending.
        s.place.larvicide = pendency == 0 ? 3 : 0;
        s.place.pendency = pendency;
        s.address.street = 501;
        s.address.number = 120;
        s.address.complement = QStringLiteral("FUNDOS");
        return s;
    }

    QString situation(int bulletin, int number)
    {
        // Reads the situation letter of the place's address row, such as "R", "F" or "S". It comes
        // back empty when there is no such row.
        return scalar(db(), QStringLiteral("select tpsitent from zk740013 where nridetra = :t and nrideatt = :b and nrideloc = :l"),
                      {{QStringLiteral("t"), kTreatment}, {QStringLiteral("b"), bulletin}, {QStringLiteral("l"), number}})
            .toString();
    }
    qint64 count(const QString &sql)
    {
        return scalar(db(), sql).toLongLong();
    }
};

TEST_P(TreatmentRecords, FirstBulletinIsOneAndNumbersFollowTheHighest)
{
    // With no bulletin, highestBulletin answers 0.
    EXPECT_EQ(treatment::highestBulletin(db(), kTreatment), 0);
    addBulletin(1);
    addBulletin(7);
    treatment::Header other = header();
    other.treatment = kTreatment + 1;
    // Bulletin 40 belongs to another treatment, so the highest of kTreatment stays 7. Gaps such as
    // 2 to 6 are not filled.
    treatment::insertHeader(db(), other, 40);
    EXPECT_EQ(treatment::highestBulletin(db(), kTreatment), 7);
}

TEST_P(TreatmentRecords, HeaderKeepsItsStoredTypeAndTheServersTypingDate)
{
    // The typing date comes from the database server through typingDate, not from the workstation
    // clock. Each header read back must carry that date.
    const QDate today = vetra::larval::typingDate(db());
    for (int i = 0; i < 4; ++i)
        addBulletin(i + 1, vetra::larval::TreatmentType::stored(i));
    for (int i = 0; i < 4; ++i) {
        const std::optional<treatment::Header> h = treatment::readHeader(db(), kTreatment, i + 1);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->type, vetra::larval::TreatmentType::stored(i));
        EXPECT_EQ(vetra::larval::TreatmentType::indexOf(h->type), i);
        EXPECT_EQ(h->typed, today);
        EXPECT_EQ(h->typist, 77);
        EXPECT_EQ(h->date, QDate(2024, 3, 6));
    }
    EXPECT_EQ(scalar(db(), QStringLiteral("select tpidetra from zk740011 where nrideatt = 1")).toString(), QStringLiteral("F  "));

    // A change stamps the typing date again and names the new typist.
    execSql(db(), QStringLiteral("update zk740011 set dtdigatt = :d where nrideatt = 2"), {{QStringLiteral("d"), QDate(2020, 1, 1)}});
    treatment::Header h = header(QStringLiteral("PF "));
    h.bulletin = 2;
    h.typist = 99;
    h.crew = 255;
    // Header 2 is updated as its screen read it, with type "PF ", typist 99 and crew 255.
    treatment::updateHeader(db(), h, headerRead(2));
    const std::optional<treatment::Header> changed = treatment::readHeader(db(), kTreatment, 2);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->typed, today);
    EXPECT_EQ(changed->typist, 99);
    EXPECT_EQ(changed->crew, 255);
    EXPECT_EQ(changed->type, QStringLiteral("PF "));
    EXPECT_FALSE(treatment::readHeader(db(), kTreatment, 9));
}

TEST_P(TreatmentRecords, TwoWorkstationsNumberBulletinsWithoutLosingAny)
{
    addBulletin(1);
    constexpr int kEach = 8;
    // Two connections on separate workers each add 8 bulletins, taking every number from
    // highestBulletin through insertWithNextKey. With bulletin 1 already present, 1 + 2 * 8 = 17
    // rows whose highest number is 17 show that no number was taken twice or skipped.
    vetra::test::Workstations stations(testDb().params(), 2);
    stations.start([](vetra::db::Database &d, int) {
        for (int i = 0; i < kEach; ++i) {
            vetra::db::insertWithNextKey(
                d, QStringLiteral("zk740011"), {}, [&] { return treatment::highestBulletin(d, kTreatment); },
                [&](qint64 number) { treatment::insertHeader(d, header(), number); });
        }
    });
    stations.finish();
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740011")), 1 + 2 * kEach);
    EXPECT_EQ(count(QStringLiteral("select max(nrideatt) from zk740011")), 1 + 2 * kEach);
}

TEST_P(TreatmentRecords, BulletinWithPlacesIsNotDeleted)
{
    addBulletin(1);
    addBulletin(2);
    // Bulletin 1 gets one place, which keeps deleteHeader from removing it; bulletin 2 stays
    // empty.
    ASSERT_EQ(treatment::insertPlace(db(), place(1, 1)), treatment::SaveResult::Saved);
    EXPECT_TRUE(treatment::hasPlaces(db(), kTreatment, 1));
    // deleteHeader answers false while the bulletin has places, and the header is still there
    // afterwards.
    EXPECT_FALSE(treatment::deleteHeader(db(), kTreatment, 1, headerRead(1)));
    EXPECT_TRUE(treatment::readHeader(db(), kTreatment, 1));
    EXPECT_TRUE(treatment::deleteHeader(db(), kTreatment, 2, headerRead(2)));
    EXPECT_FALSE(treatment::readHeader(db(), kTreatment, 2));
}

TEST_P(TreatmentRecords, PlacesKeepQuantitiesByTypeAndNumberFromTheHighest)
{
    addBulletin(1);
    // nextPlace answers 1 on an empty bulletin. After places 1 and 5 it answers 6, the highest
    // plus one, leaving 2 to 4 unfilled.
    EXPECT_EQ(treatment::nextPlace(db(), kTreatment, 1), 1);
    treatment::PlaceSave focal = place(1, 1);
    focal.place.unitType = QStringLiteral("TB");
    focal.place.larvicide = 4;
    focal.place.adulticide = 0;
    ASSERT_EQ(treatment::insertPlace(db(), focal), treatment::SaveResult::Saved);
    treatment::PlaceSave other = place(1, 5);
    other.place.unitType = QStringLiteral("Out");
    other.place.larvicide = 0;
    other.place.adulticide = 2;
    ASSERT_EQ(treatment::insertPlace(db(), other), treatment::SaveResult::Saved);
    EXPECT_EQ(treatment::nextPlace(db(), kTreatment, 1), 6);

    const std::optional<treatment::Place> read = treatment::readPlace(db(), kTreatment, 1, 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->unitType, QStringLiteral("Out"));
    EXPECT_EQ(read->larvicide, 0);
    EXPECT_EQ(read->adulticide, 2);
    EXPECT_EQ(read->pendency, 0);
    EXPECT_EQ(treatment::readPlace(db(), kTreatment, 1, 1)->larvicide, 4);
    // A place with no pendency stores a null cdpenloc, and no address row is written for either
    // place.
    EXPECT_TRUE(scalar(db(), QStringLiteral("select cdpenloc from zk740012 where nrideloc = 1")).isNull());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740013")), 0);
}

// A pending place stores its address with the pendency's letter; the table of cases runs over
// both pendencies.
TEST_P(TreatmentRecords, PendingPlaceStoresItsAddressWithTheLetter)
{
    addBulletin(1);
    // Pendency 1 is stored as "Rec" with address letter "R", and pendency 2 as "Fec" with letter
    // "F".
    const struct
    {
        int pendency;
        QString stored;
        QString letter;
    } cases[] = {{1, QStringLiteral("Rec"), QStringLiteral("R")}, {2, QStringLiteral("Fec"), QStringLiteral("F")}};
    int number = 0;
    for (const auto &c : cases) {
        ++number;
        treatment::PlaceSave s = place(1, number, c.pendency);
        // The complement is cleared to show that a pending address is still stored when it is
        // empty.
        s.address.complement.clear(); // the complement may be empty
        ASSERT_EQ(treatment::insertPlace(db(), s), treatment::SaveResult::Saved);
        EXPECT_EQ(scalar(db(), QStringLiteral("select cdpenloc from zk740012 where nrideloc = :l"), {{QStringLiteral("l"), number}})
                      .toString(),
                  c.stored);
        const std::optional<treatment::Address> a = treatment::readAddress(db(), kTreatment, 1, number);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->situation, c.letter);
        EXPECT_EQ(a->street, 501);
        EXPECT_EQ(a->number, 120);
        EXPECT_EQ(treatment::readPlace(db(), kTreatment, 1, number)->pendency, c.pendency);
    }
}

TEST_P(TreatmentRecords, RescueSettlesAPendingOriginOnly)
{
    addBulletin(3);
    // Bulletin 4, of type "FR ", holds the rescue places. Place 5 of bulletin 3 is pending
    // (pendency 1), and place 6 is not.
    addBulletin(4, QStringLiteral("FR "));
    ASSERT_EQ(treatment::insertPlace(db(), place(3, 5, 1)), treatment::SaveResult::Saved);
    ASSERT_EQ(treatment::insertPlace(db(), place(3, 6)), treatment::SaveResult::Saved);

    // An origin without a pending address, or none at all, is refused and nothing is written.
    for (const treatment::Origin origin : {treatment::Origin{3, 6}, treatment::Origin{3, 9}, treatment::Origin{8, 5}}) {
        treatment::PlaceSave rescue = place(4, 1);
        rescue.rescue = origin;
        EXPECT_EQ(treatment::insertPlace(db(), rescue), treatment::SaveResult::OriginMissing);
    }
    EXPECT_FALSE(treatment::readPlace(db(), kTreatment, 4, 1));

    treatment::PlaceSave rescue = place(4, 1);
    rescue.rescue = treatment::Origin{3, 5};
    // Before the rescue, the origin's address is pending.
    EXPECT_EQ(treatment::originState(db(), kTreatment, *rescue.rescue), treatment::OriginState::Pending);
    EXPECT_EQ(treatment::insertPlace(db(), rescue), treatment::SaveResult::Saved);
    // A saved rescue sets the origin's address situation to "S".
    EXPECT_EQ(situation(3, 5), QStringLiteral("S"));
    EXPECT_TRUE(treatment::readPlace(db(), kTreatment, 4, 1));

    // The same origin a second time: already settled, the second rescue place is not stored.
    treatment::PlaceSave again = place(4, 2);
    again.rescue = treatment::Origin{3, 5};
    // The origin is already settled, so the second rescue answers OriginSettled and place 2 is not
    // stored.
    EXPECT_EQ(treatment::insertPlace(db(), again), treatment::SaveResult::OriginSettled);
    EXPECT_FALSE(treatment::readPlace(db(), kTreatment, 4, 2));

    // A rescue of another treatment does not reach this one's address.
    execSql(db(), QStringLiteral("update zk740013 set tpsitent = 'R'"));
    treatment::Header otherTreatment = header(QStringLiteral("FR "));
    otherTreatment.treatment = kTreatment + 1;
    treatment::insertHeader(db(), otherTreatment, 4);
    treatment::PlaceSave foreign = place(4, 1);
    foreign.place.treatment = kTreatment + 1;
    foreign.rescue = treatment::Origin{3, 5};
    EXPECT_EQ(treatment::insertPlace(db(), foreign), treatment::SaveResult::OriginMissing);
    EXPECT_EQ(situation(3, 5), QStringLiteral("R"));
}

// Two workstations rescue the same pending address at once: one settles it, the other stores no
// place, whichever comes first.
TEST_P(TreatmentRecords, OnlyOneOfTwoSimultaneousRescuesSettlesAnAddress)
{
    addBulletin(3);
    addBulletin(4, QStringLiteral("FR "));
    ASSERT_EQ(treatment::insertPlace(db(), place(3, 5, 1)), treatment::SaveResult::Saved);
    // The counters are atomic because the two workstation bodies run at the same time.
    std::atomic<int> saved{0};
    std::atomic<int> refused{0};
    vetra::test::Workstations stations(testDb().params(), 2);
    stations.start([&](vetra::db::Database &d, int index) {
        treatment::PlaceSave rescue;
        rescue.place.treatment = kTreatment;
        rescue.place.bulletin = 4;
        // The two rescues get place numbers 1 and 2, so their own keys never clash. They compete
        // only for settling origin 3/5.
        rescue.place.place = index + 1;
        rescue.place.block = QStringLiteral("00012");
        rescue.place.unitType = QStringLiteral("R");
        rescue.rescue = treatment::Origin{3, 5};
        if (treatment::insertPlace(d, rescue) == treatment::SaveResult::Saved)
            ++saved;
        else
            ++refused;
    });
    stations.finish();
    // Exactly one rescue is saved and one refused, one place is stored in bulletin 4, and the
    // origin ends up settled.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740012 where nrideatt = 4")), 1);
    EXPECT_EQ(situation(3, 5), QStringLiteral("S"));
}

TEST_P(TreatmentRecords, RescueThatFailsToSettleStoresNoPlace)
{
    addBulletin(3);
    addBulletin(4, QStringLiteral("FR "));
    ASSERT_EQ(treatment::insertPlace(db(), place(3, 5, 2)), treatment::SaveResult::Saved);
    // Updates to the address table now fail, so settling origin 3/5 throws. Because the rescue
    // also concludes a block, the checks below show that the place, the settling and the concluded
    // block are all left unwritten together.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740013"), QStringLiteral("UPDATE"));
    treatment::PlaceSave rescue = place(4, 1);
    rescue.rescue = treatment::Origin{3, 5};
    rescue.concludes = ConcludedBlock{CampaignKind::Treatment, kTreatment, 2000, 2005, QStringLiteral("00012")};
    rescue.concludedOn = QDate(2024, 3, 6);
    EXPECT_THROW(treatment::insertPlace(db(), rescue), vetra::db::DbError);
    vetra::test::allowWrites(db(), QStringLiteral("zk740013"), QStringLiteral("UPDATE"));
    EXPECT_FALSE(treatment::readPlace(db(), kTreatment, 4, 1));
    EXPECT_EQ(situation(3, 5), QStringLiteral("F"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740009")), 0);
}

TEST_P(TreatmentRecords, SettledPlaceStaysSettledUnlessItsPendencyChanges)
{
    addBulletin(3);
    ASSERT_EQ(treatment::insertPlace(db(), place(3, 5, 1)), treatment::SaveResult::Saved);
    // The address is marked settled directly, as if a rescue had already taken it.
    execSql(db(), QStringLiteral("update zk740013 set tpsitent = 'S'"));

    treatment::PlaceSave same = place(3, 5, 1);
    same.address.number = 130;
    // With the same pendency 1 and a changed house number 130, the update keeps "S" and stores the
    // new number.
    treatment::updatePlace(db(), changing(same));
    EXPECT_EQ(situation(3, 5), QStringLiteral("S"));
    EXPECT_EQ(treatment::readAddress(db(), kTreatment, 3, 5)->number, 130);

    // A change of pendency to 2 turns the situation back to "F".
    treatment::updatePlace(db(), changing(place(3, 5, 2)));
    EXPECT_EQ(situation(3, 5), QStringLiteral("F"));
}

TEST_P(TreatmentRecords, PendencyChangedToNoneRemovesTheAddressAndFailureKeepsIt)
{
    addBulletin(3);
    ASSERT_EQ(treatment::insertPlace(db(), place(3, 5, 1)), treatment::SaveResult::Saved);

    // The address goes with the change or not at all.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740013"), QStringLiteral("DELETE"));
    // Removing the pendency must delete the address. With deletes refused, the update throws and
    // the place keeps pendency 1 along with its address.
    EXPECT_THROW(treatment::updatePlace(db(), changing(place(3, 5, 0))), vetra::db::DbError);
    vetra::test::allowWrites(db(), QStringLiteral("zk740013"), QStringLiteral("DELETE"));
    EXPECT_EQ(treatment::readPlace(db(), kTreatment, 3, 5)->pendency, 1);
    EXPECT_TRUE(treatment::readAddress(db(), kTreatment, 3, 5));

    treatment::updatePlace(db(), changing(place(3, 5, 0)));
    EXPECT_EQ(treatment::readPlace(db(), kTreatment, 3, 5)->pendency, 0);
    EXPECT_FALSE(treatment::readAddress(db(), kTreatment, 3, 5));

    // Pending again: a new address row.
    treatment::updatePlace(db(), changing(place(3, 5, 2)));
    // The new address row for pendency 2 carries "F", not the "R" the earlier one had.
    EXPECT_EQ(situation(3, 5), QStringLiteral("F"));
}

TEST_P(TreatmentRecords, DeletingAPlaceTakesItsAddressAndLeavesConcludedBlocks)
{
    addBulletin(3);
    treatment::PlaceSave s = place(3, 5, 1);
    // The place also concludes its block when it is saved, so the concluded table holds one row
    // before the delete.
    s.concludes = ConcludedBlock{CampaignKind::Treatment, kTreatment, 2000, 2005, QStringLiteral("00012")};
    s.concludedOn = QDate(2024, 3, 6);
    ASSERT_EQ(treatment::insertPlace(db(), s), treatment::SaveResult::Saved);
    const treatment::PlaceSave shown = changing(place(3, 5, 1));
    treatment::deletePlace(db(), kTreatment, 3, 5, shown.placeAsRead, shown.addressShown);
    EXPECT_FALSE(treatment::readPlace(db(), kTreatment, 3, 5));
    EXPECT_FALSE(treatment::readAddress(db(), kTreatment, 3, 5));
    // Deleting the place removes its address but keeps the concluded block row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740009")), 1);
}

// A second workstation changes or deletes a header, a place or its address this one read: this
// one's change or delete is refused whole, and the stored rows are the other's.
TEST_P(TreatmentRecords, ARowAnotherWorkstationChangedSinceItWasReadIsNotWrittenOver)
{
    // Each case its own rows: a case that fails leaves the next one as it was.
    for (int bulletin : {3, 4, 5, 6})
        addBulletin(bulletin);
    // Places 5, 7 and 9 are pending and have addresses; 6 and 8 are not. Each case below works on
    // rows no other case touches.
    for (int number : {5, 7, 9})
        ASSERT_EQ(treatment::insertPlace(db(), place(3, number, 1)), treatment::SaveResult::Saved);
    for (int number : {6, 8})
        ASSERT_EQ(treatment::insertPlace(db(), place(3, number)), treatment::SaveResult::Saved);
    // A second connection under the name Vetra_ZPDR_2 on the same parameters plays the other
    // workstation.
    vetra::db::Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());

    struct Case
    {
        const char *what;
        std::function<std::function<void()>()> read; // reads as the screen does; the write to make
        const char *otherSql; // statements separated by ';'
        const char *storedSql;
        QVariant stored;
    };
    // The change this workstation tries on bulletin 4 is area 2099. The expected 55 * 10000 + 2005
    // keeps the other's cdauxsan 55 and the old area 2005.
    treatment::Header moved = header();
    moved.bulletin = 4;
    moved.area = 2099;
    const Case cases[] = {
        {"header changed", [&] { return [=, this, r = headerRead(4)] { treatment::updateHeader(db(), moved, r); }; },
         "update zk740011 set cdauxsan = 55 where nrideatt = 4",
         "select cdauxsan * 10000 + nrideaab from zk740011 where nrideatt = 4", 55 * 10000 + 2005},
        {"header changed before its delete",
         [&] { return [=, this, r = headerRead(5)] { treatment::deleteHeader(db(), kTreatment, 5, r); }; },
         "update zk740011 set nridesep = 11 where nrideatt = 5", "select nridesep from zk740011 where nrideatt = 5", 11},
        {"header deleted", [&] { return [=, this, r = headerRead(6)] { treatment::deleteHeader(db(), kTreatment, 6, r); }; },
         "delete from zk740011 where nrideatt = 6", "select count(*) from zk740011 where nrideatt = 6", 0},
        {"place changed", [&] {
             // Place 6 is not pending and has larvicide 3. The expected "TB3" keeps the other's
             // unit type TB and shows that this workstation's larvicide 8 was not written.
             treatment::PlaceSave s = changing(place(3, 6));
             s.place.larvicide = 8;
             return [=, this] { treatment::updatePlace(db(), s); }; },
         "update zk740012 set tpuniloc = 'TB' where nrideloc = 6",
         "select tpuniloc || CAST(qtlarloc AS INTEGER) from zk740012 where nrideloc = 6", QStringLiteral("TB3")},
        // The place is as read; its address is not: neither is written.
        {"address changed", [&] {
             // Place 5 is unchanged since the read, but its address was altered. The expected
             // "000127" shows that neither this block 00099 nor this number 999 was written, and
             // the other's number 7 stays.
             treatment::PlaceSave s = changing(place(3, 5, 1));
             s.place.block = QStringLiteral("00099");
             s.address.number = 999;
             return [=, this] { treatment::updatePlace(db(), s); }; },
         "update zk740013 set nrendent = 7 where nrideloc = 5",
         "select cdquactm || nrendent from zk740012 p join zk740013 a on a.nrideloc = p.nrideloc where p.nrideloc = 5",
         QStringLiteral("000127")},
        {"address stored since none was", [&] {
             // Place 8 has no address when read, so its change to pendency 2 would add one. The
             // other stored an address first; 777 * 10 + 0 keeps the other's street and shows that
             // the place's cdpenloc is still null.
             treatment::PlaceSave s = changing(place(3, 8, 2));
             return [=, this] { treatment::updatePlace(db(), s); }; },
         "insert into zk740013 (nridetra, nrideatt, nrideloc, nridelog, nrendent, dscoment, tpsitent) "
         "values (6, 3, 8, 777, 1, 'B', 'R')",
         "select nridelog * 10 + (case when p.cdpenloc is null then 0 else 1 end) from zk740013 a "
         "join zk740012 p on p.nrideloc = a.nrideloc where p.nrideloc = 8", 777 * 10},
        {"address deleted before the place's delete", [&] {
             // The other removed the address only. The place delete is refused, so the count of 1
             // shows that place 7 is still there.
             const treatment::PlaceSave s = changing(place(3, 7, 1));
             return [=, this] { treatment::deletePlace(db(), kTreatment, 3, 7, s.placeAsRead, s.addressShown); }; },
         "delete from zk740013 where nrideloc = 7", "select count(*) from zk740012 where nrideloc = 7", 1},
        {"place deleted", [&] {
             // The other deleted both the address and the place; this delete is refused, and the
             // count of 0 reflects the other's deletes.
             const treatment::PlaceSave s = changing(place(3, 9, 1));
             return [=, this] {
                 treatment::deletePlace(db(), kTreatment, 3, 9, s.placeAsRead, s.addressShown);
             }; },
         "delete from zk740013 where nrideloc = 9; delete from zk740012 where nrideloc = 9",
         "select count(*) from zk740012 where nrideloc = 9", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::function<void()> write = c.read();
        // otherSql may hold several statements separated by ';', and each one runs on the other
        // connection in order.
        for (const QString &statement : QString::fromLatin1(c.otherSql).split(QLatin1Char(';')))
            execSql(other, statement);
        EXPECT_TRUE(vetra::test::refusedAsChanged(write));
        // A refused write must leave no transaction open on this connection.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(scalar(db(), QString::fromLatin1(c.storedSql)).toString(), c.stored.toString());
    }
}

// Fixture with no members of its own; it only lets the concluded-block tests run per engine.
class ConcludedBlockRows : public vetra::test::DbTest
{
};

TEST_P(ConcludedBlockRows, KindsOneAndTwoAreSeparateRows)
{
    // Two keys that differ only in kind (Survey against Treatment) must be stored and read as
    // separate rows.
    const ConcludedBlock survey{CampaignKind::Survey, 6, 2000, 2005, QStringLiteral("00007")};
    ConcludedBlock treatmentBlock = survey;
    treatmentBlock.kind = CampaignKind::Treatment;

    EXPECT_FALSE(concluded::find(db(), survey));
    EXPECT_TRUE(concluded::conclude(db(), survey, QDate(2024, 3, 1)));
    // A second conclude answers false and leaves the first date, 2024-03-01, in place.
    EXPECT_FALSE(concluded::conclude(db(), survey, QDate(2024, 3, 9))); // already concluded
    EXPECT_FALSE(concluded::find(db(), treatmentBlock));
    EXPECT_TRUE(concluded::conclude(db(), treatmentBlock, QDate(2024, 3, 2)));
    EXPECT_EQ(concluded::find(db(), survey)->date, QDate(2024, 3, 1));
    EXPECT_EQ(concluded::find(db(), treatmentBlock)->date, QDate(2024, 3, 2));

    vetra::db::AsRead shown;
    ASSERT_TRUE(concluded::find(db(), treatmentBlock, &shown));
    // The date change is made against the row as read, and only the treatment row moves, to
    // 2024-03-04.
    concluded::changeDate(db(), treatmentBlock, QDate(2024, 3, 4), shown);
    EXPECT_EQ(concluded::find(db(), treatmentBlock)->date, QDate(2024, 3, 4));
    EXPECT_EQ(concluded::find(db(), survey)->date, QDate(2024, 3, 1));

    ASSERT_TRUE(concluded::find(db(), treatmentBlock, &shown));
    // reopen answers 1 here, and only the treatment row is removed.
    EXPECT_EQ(concluded::reopen(db(), treatmentBlock), 1);
    EXPECT_FALSE(concluded::find(db(), treatmentBlock));
    EXPECT_TRUE(concluded::find(db(), survey));
    // A block reopened meanwhile is no longer there to change: said so, nothing written.
    EXPECT_THROW(concluded::changeDate(db(), treatmentBlock, QDate(2024, 3, 5), shown), vetra::db::DbError);
    EXPECT_FALSE(concluded::find(db(), treatmentBlock));
}

TEST_P(ConcludedBlockRows, RegisterIsSearchedByAreaNumberAlone)
{
    // The register row holds district 3000, yet it is found by area 2005 and block alone.
    execSql(db(), QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (3000, 2005, '00007')"));
    EXPECT_TRUE(concluded::inRegister(db(), 2005, QStringLiteral("00007")));
    EXPECT_FALSE(concluded::inRegister(db(), 2005, QStringLiteral("00008")));
    EXPECT_FALSE(concluded::inRegister(db(), 2006, QStringLiteral("00007")));
}

// TreatmentRecords runs for each entry of allEnginesAndLevels, and ConcludedBlockRows for each
// engine from allEngines.
INSTANTIATE_TEST_SUITE_P(Engines, TreatmentRecords, vetra::test::allEnginesAndLevels(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ConcludedBlockRows, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
