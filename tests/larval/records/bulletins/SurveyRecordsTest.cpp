// The survey bulletin records: numbering, the header stamps, rows with children kept, the
// concluded blocks, and the address of a positive property over sequences of tube saves.

#include "support/StaffFixture.h"
#include "support/RowChangedRefusal.h"
#include "support/TestDatabase.h"

#include "larval/records/bulletins/SurveyRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using vetra::test::execSql;
using vetra::test::rowsOf;

namespace {

// Fixture for the survey record tests. Every helper works on survey 3, and the exam and address
// helpers also fix bulletin 1 and property sequence 1, so a test must first insert that bulletin
// and property before it stores tubes.
class SurveyRecordsTest : public vetra::test::DbTest
{
protected:
    // Builds a header with fixed values. A crew of 255 is the edge that
    // CrewAbove255IsRefusedByTheEngine pushes past, and the work date 2026-03-05 is what
    // HeaderStoredWithTypistAndTypingDate expects to survive an update. The typist and typing date
    // are not part of the struct; they are passed to insert and update separately.
    SurveyBulletin bulletin(int number) const
    {
        SurveyBulletin b;
        b.survey = 3;
        b.number = number;
        b.district = 2000;
        b.area = 2001;
        b.agent = 41;
        b.crew = 255;
        b.supervisor = 42;
        b.week = 10;
        b.workDate = QDate(2026, 3, 5);
        return b;
    }
    // Inserts property `sequence` of the bulletin with unit type "R". The sample defaults to
    // "Sim", and SequenceProposalAndBlockWorked passes "Não" to see it read back.
    void addProperty(int bulletinNumber, int sequence, const QString &block, const QString &sample = QStringLiteral("Sim"))
    {
        SurveyProperties::insert(db(), {3, bulletinNumber, sequence, block, QStringLiteral("R"), sample});
    }
    // The rows as a screen reads them before changing or deleting them.
    vetra::db::AsRead bulletinRead(int number)
    {
        vetra::db::AsRead r;
        // A missing row fails the test here but still returns an empty AsRead, so the caller goes
        // on and its write is then checked against nothing.
        EXPECT_TRUE(SurveyBulletins::find(db(), 3, number, &r));
        return r;
    }
    vetra::db::AsRead propertyRead(int bulletinNumber, int sequence)
    {
        vetra::db::AsRead r;
        EXPECT_TRUE(SurveyProperties::find(db(), 3, bulletinNumber, sequence, &r));
        return r;
    }
    vetra::db::AsRead examRead(int tube)
    {
        vetra::db::AsRead r;
        EXPECT_TRUE(SurveyExams::find(db(), 3, 1, 1, tube, &r));
        return r;
    }
    // Returns nullopt when property 1 of bulletin 1 has no stored address. The result is passed as
    // the address the screen showed, so "none shown" and "this row shown" are both expressible.
    std::optional<vetra::db::AsRead> addressRead()
    {
        vetra::db::AsRead r;
        if (!SurveyExams::address(db(), 3, 1, 1, &r))
            return std::nullopt;
        return r;
    }
    // Deposit 2 and larvae 5 are fixed. Whether a tube is positive depends only on the aegypti and
    // albopictus counts given here, and exam(10, 0, 1) is positive through albopictus alone.
    SurveyExam exam(int tube, int aegypti, int albopictus = 0, int others = 0) const
    {
        SurveyExam e;
        e.survey = 3;
        e.bulletin = 1;
        e.sequence = 1;
        e.tube = tube;
        e.deposit = 2;
        e.larvae = 5;
        e.aegypti = aegypti;
        e.albopictus = albopictus;
        e.others = others;
        return e;
    }
};

TEST_P(SurveyRecordsTest, HeaderStoredWithTypistAndTypingDate)
{
    // With no bulletin, highest answers 0, so the first number a screen proposes (highest + 1) is
    // 1.
    EXPECT_EQ(SurveyBulletins::highest(db(), 3), 0);
    SurveyBulletins::insert(db(), bulletin(1), 77, QDate(2026, 3, 6));
    // The asserts pick columns by position: index 0 is compared to the district 2000, 3 to the
    // crew 255, 7 to the typist 77 and 8 to the typing date 2026-03-06.
    const auto rows = rowsOf(db(), QStringLiteral("select nridedis, nrideaab, cdauxsan, nridetur, cdsupati, nridesep, "
                                                  "dtreaati, cddigati, dtdigati from zk740002 where nridepes = 3"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 2000);
    EXPECT_EQ(rows[0][3].toInt(), 255);
    EXPECT_EQ(rows[0][7].toInt(), 77);
    EXPECT_EQ(vetra::db::FieldValue::toDate(rows[0][8]), QDate(2026, 3, 6));
    EXPECT_EQ(SurveyBulletins::highest(db(), 3), 1);
    // highest is counted per survey: survey 4 has no bulletin, so it still answers 0.
    EXPECT_EQ(SurveyBulletins::highest(db(), 4), 0);

    SurveyBulletin changed = bulletin(1);
    changed.district = 9999;
    changed.crew = 0;
    // The read is taken just before the update, so nothing has changed since and the update goes
    // through, with typist 78 and a new typing date.
    SurveyBulletins::update(db(), changed, 78, QDate(2026, 3, 9), bulletinRead(1));
    const auto read = SurveyBulletins::find(db(), 3, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->district, 9999);
    EXPECT_EQ(read->crew, 0);
    // The work date comes from `changed`, which kept bulletin(1)'s 2026-03-05; only the district
    // and crew were altered.
    EXPECT_EQ(read->workDate, QDate(2026, 3, 5));
    // The typist column now holds 78, the one given to update, not the 77 given at insert.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select cddigati from zk740002"))[0][0].toInt(), 78);
    EXPECT_FALSE(SurveyBulletins::find(db(), 3, 2));
}

TEST_P(SurveyRecordsTest, CrewAbove255IsRefusedByTheEngine)
{
    SurveyBulletin b = bulletin(1);
    b.crew = 256;
    // A crew of 256 makes insert throw DbError, and the check after it shows that no row at all is
    // left in the bulletin table.
    EXPECT_THROW(SurveyBulletins::insert(db(), b, 77, QDate(2026, 3, 6)), vetra::db::DbError);
    EXPECT_TRUE(rowsOf(db(), QStringLiteral("select nrideati from zk740002")).isEmpty());
}

TEST_P(SurveyRecordsTest, BulletinAndPropertyWithChildrenAreNotDeleted)
{
    SurveyBulletins::insert(db(), bulletin(1), 77, QDate(2026, 3, 6));
    SurveyBulletins::insert(db(), bulletin(2), 77, QDate(2026, 3, 6));
    addProperty(1, 1, QStringLiteral("00012"));
    // remove answers false and deletes nothing while bulletin 1 has property 1. Bulletin 2 has no
    // property, so its remove answers true.
    EXPECT_FALSE(SurveyBulletins::remove(db(), 3, 1, bulletinRead(1)));
    EXPECT_TRUE(SurveyBulletins::find(db(), 3, 1));
    EXPECT_TRUE(SurveyBulletins::remove(db(), 3, 2, bulletinRead(2)));
    EXPECT_FALSE(SurveyBulletins::find(db(), 3, 2));

    // A positive tube (albopictus 1) stored with no address given and none shown, only to give
    // property 1 a child.
    SurveyExams::insert(db(), exam(10, 0, 1), std::nullopt, std::nullopt);
    EXPECT_FALSE(SurveyProperties::remove(db(), 3, 1, 1, propertyRead(1, 1)));
    EXPECT_TRUE(SurveyProperties::find(db(), 3, 1, 1));
    // Once tube 10 is gone, property 1 has no child, so its remove succeeds, and then the
    // bulletin's does.
    SurveyExams::remove(db(), 3, 1, 1, 10, examRead(10));
    EXPECT_TRUE(SurveyProperties::remove(db(), 3, 1, 1, propertyRead(1, 1)));
    EXPECT_TRUE(SurveyBulletins::remove(db(), 3, 1, bulletinRead(1)));
    // The engine refuses it too.
    SurveyBulletins::insert(db(), bulletin(1), 77, QDate(2026, 3, 6));
    addProperty(1, 1, QStringLiteral("00012"));
    // A plain SQL delete that skips SurveyBulletins::remove also throws, so the refusal does not
    // rest on remove's own check.
    EXPECT_THROW(execSql(db(), QStringLiteral("delete from zk740002 where nridepes = 3 and nrideati = 1")),
                 vetra::db::DbError);
}

TEST_P(SurveyRecordsTest, SequenceProposalAndBlockWorked)
{
    SurveyBulletins::insert(db(), bulletin(1), 77, QDate(2026, 3, 6));
    SurveyBulletins::insert(db(), bulletin(2), 77, QDate(2026, 3, 6));
    // nextSequence answers the highest sequence of that bulletin plus one: with 1 and 4 stored it
    // proposes 5, leaving 2 and 3 unfilled. Bulletin 2 has none, so it proposes 1.
    EXPECT_EQ(SurveyProperties::nextSequence(db(), 3, 1), 1);
    addProperty(1, 1, QStringLiteral("00012"));
    addProperty(1, 4, QStringLiteral("00013"), QStringLiteral("Não"));
    EXPECT_EQ(SurveyProperties::nextSequence(db(), 3, 1), 5);
    EXPECT_EQ(SurveyProperties::nextSequence(db(), 3, 2), 1);
    // blockWorked looks only within the given survey: block 00013 is worked in survey 3 but not in
    // survey 4.
    EXPECT_TRUE(SurveyProperties::blockWorked(db(), 3, QStringLiteral("00013")));
    EXPECT_FALSE(SurveyProperties::blockWorked(db(), 4, QStringLiteral("00013")));
    const auto read = SurveyProperties::find(db(), 3, 1, 4);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->block, QStringLiteral("00013"));
    EXPECT_EQ(read->sample, QStringLiteral("Não"));
    SurveyProperties::update(db(), {3, 1, 4, QStringLiteral("00014"), QStringLiteral("PC"), QStringLiteral("Sim")},
                             propertyRead(1, 4));
    EXPECT_EQ(SurveyProperties::find(db(), 3, 1, 4)->unitType, QStringLiteral("PC"));
    // After property 4 moves to block 00014, no property in survey 3 holds 00013 any more, so the
    // block no longer counts as worked.
    EXPECT_FALSE(SurveyProperties::blockWorked(db(), 3, QStringLiteral("00013")));
}

TEST_P(SurveyRecordsTest, ConcludedBlockOnceAndReopened)
{
    // The first field is the kind: 1 here, and 2 for the treatment key below. Keys that differ
    // only in kind are separate rows.
    const ConcludedBlockKey key{1, 3, 2000, 2001, QStringLiteral("00012")};
    EXPECT_FALSE(ConcludedBlocks::exists(db(), key));
    // conclude answers true only the first time. The second call, dated 2026-03-07, answers false
    // and keeps the first date, as the read of the date column below shows.
    EXPECT_TRUE(ConcludedBlocks::conclude(db(), key, QDate(2026, 3, 5)));
    EXPECT_FALSE(ConcludedBlocks::conclude(db(), key, QDate(2026, 3, 7)));
    EXPECT_TRUE(ConcludedBlocks::exists(db(), key));
    ConcludedBlockKey treatment = key;
    treatment.kind = 2;
    EXPECT_FALSE(ConcludedBlocks::exists(db(), treatment));
    const auto rows = rowsOf(db(), QStringLiteral("select dtfimqua from zk740009"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(vetra::db::FieldValue::toDate(rows[0][0]), QDate(2026, 3, 5));
    // reopen deletes the row, so exists answers false again.
    ConcludedBlocks::reopen(db(), key);
    EXPECT_FALSE(ConcludedBlocks::exists(db(), key));
}

TEST_P(SurveyRecordsTest, BlockRegisterByArea)
{
    // The register row holds district 2000, but inRegister is asked by area and block only. Area
    // 2002 and block 00013 each miss.
    execSql(db(), QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2001, '00012')"));
    EXPECT_TRUE(ConcludedBlocks::inRegister(db(), 2001, QStringLiteral("00012")));
    EXPECT_FALSE(ConcludedBlocks::inRegister(db(), 2002, QStringLiteral("00012")));
    EXPECT_FALSE(ConcludedBlocks::inRegister(db(), 2001, QStringLiteral("00013")));
}

// Each step saves one tube; afterwards the property has an address or not.
TEST_P(SurveyRecordsTest, AddressFollowsThePositiveTubes)
{
    SurveyBulletins::insert(db(), bulletin(1), 77, QDate(2026, 3, 6));
    addProperty(1, 1, QStringLiteral("00012"));
    // One address reused by every step that gives one; its street is 501 and its complement
    // "FUNDOS".
    const PositiveAddress street{501, 120, QStringLiteral("FUNDOS")};
    enum Op { Insert, Update, Remove };
    struct Step { Op op; int tube; int aegypti; int albopictus; bool givesAddress; bool addressAfter; };
    const Step steps[] = {
        {Insert, 1, 0, 0, false, false}, // negative tube: no address
        {Insert, 2, 2, 0, true, true},   // aegypti: the address is stored
        {Insert, 3, 0, 3, false, true},  // albopictus only: the address stays
        {Update, 2, 0, 0, false, true},  // tube 3 still positive
        {Remove, 3, 0, 0, false, false}, // the last positive tube goes, so does the address
        {Update, 1, 1, 0, true, true},
        {Update, 1, 0, 0, false, false}, // aegypti back to 0 with no other positive tube
    };
    // The address as the screen keeps it: what each save answers.
    std::optional<vetra::db::AsRead> shown;
    // `shown` carries each save's answer into the next save, as a screen would keep the address it
    // last displayed. Remove passes no shown address and only answers what remains.
    for (const Step &s : steps) {
        // An address is given only where the step says so. A step that makes a tube negative gives
        // none.
        const std::optional<PositiveAddress> given = s.givesAddress ? std::optional(street) : std::nullopt;
        if (s.op == Insert)
            shown = SurveyExams::insert(db(), exam(s.tube, s.aegypti, s.albopictus), given, shown);
        else if (s.op == Update)
            shown = SurveyExams::update(db(), exam(s.tube, s.aegypti, s.albopictus), given, examRead(s.tube), shown);
        else
            shown = SurveyExams::remove(db(), 3, 1, 1, s.tube, examRead(s.tube));
        // The answer of the save and the row actually stored must agree after every step. The tube
        // number in the message tells which step failed.
        EXPECT_EQ(shown.has_value(), s.addressAfter) << "tube " << s.tube;
        EXPECT_EQ(SurveyExams::address(db(), 3, 1, 1).has_value(), s.addressAfter) << "tube " << s.tube;
    }
    // The tube is made positive again with a new address while one is stored. The stored address
    // is replaced: street 502 and complement "CASA 2" are read back, and the address table still
    // holds one row.
    SurveyExams::update(db(), exam(1, 4), PositiveAddress{502, 7, QStringLiteral("CASA 2")}, examRead(1), addressRead());
    const auto stored = SurveyExams::address(db(), 3, 1, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->street, 502);
    EXPECT_EQ(stored->complement, QStringLiteral("CASA 2"));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select count(*) from zk740005"))[0][0].toInt(), 1);
    // Only the first distinct idlocexa value of the exam table is read, and it must be 0.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select distinct idlocexa from zk740004"))[0][0].toInt(), 0);
}

TEST_P(SurveyRecordsTest, FailedAddressLeavesNoExam)
{
    SurveyBulletins::insert(db(), bulletin(1), 77, QDate(2026, 3, 6));
    addProperty(1, 1, QStringLiteral("00012"));
    // Writes to the address table now fail, so storing a positive tube with an address throws. The
    // tube row inserted with it must not survive, since exam and address are saved together or not
    // at all.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740005"));
    EXPECT_THROW(SurveyExams::insert(db(), exam(1, 2), PositiveAddress{501, 1, QStringLiteral("A")}, std::nullopt),
                 vetra::db::DbError);
    vetra::test::allowWrites(db(), QStringLiteral("zk740005"));
    EXPECT_FALSE(SurveyExams::find(db(), 3, 1, 1, 1));
}

// A second workstation changes or deletes a row this one read: this one's change or delete is
// refused whole, and the stored rows are the other's.
TEST_P(SurveyRecordsTest, ARowAnotherWorkstationChangedSinceItWasReadIsNotWrittenOver)
{
    SurveyBulletins::insert(db(), bulletin(1), 77, QDate(2026, 3, 6));
    SurveyBulletins::insert(db(), bulletin(2), 77, QDate(2026, 3, 6));
    addProperty(1, 1, QStringLiteral("00012"));
    SurveyExams::insert(db(), exam(1, 2), PositiveAddress{501, 120, QStringLiteral("FUNDOS")}, std::nullopt);
    // A second connection under the name Vetra_ZPDR_2 on the same parameters plays the other
    // workstation.
    vetra::db::Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());

    // Each case reads now and returns the write to make later with that read. The other
    // workstation then runs its statement, and the write must be refused as changed.
    struct Case
    {
        const char *what;
        std::function<std::function<void()>()> read; // reads as the screen does; the write to make
        const char *otherSql;
        const char *storedSql; // what must stay the other's (or this one's as before)
        QVariant stored;
    };
    SurveyBulletin moved = bulletin(1);
    moved.district = 9999;
    // Expected values pack two columns into one so that a single query shows both sides. For
    // example, 99 * 10000 + 2000 means the other's cdauxsan 99 is kept and the district is still
    // 2000, not this workstation's 9999.
    const Case cases[] = {
        {"bulletin changed", [&] { return [=, this, r = bulletinRead(1)] { SurveyBulletins::update(db(), moved, 78, QDate(2026, 3, 9), r); }; },
         "update zk740002 set cdauxsan = 99 where nridepes = 3 and nrideati = 1",
         "select cdauxsan * 10000 + nridedis from zk740002 where nridepes = 3 and nrideati = 1", 99 * 10000 + 2000},
        {"bulletin deleted", [&] { return [=, this, r = bulletinRead(2)] { SurveyBulletins::remove(db(), 3, 2, r); }; },
         "delete from zk740002 where nridepes = 3 and nrideati = 2",
         "select count(*) from zk740002 where nridepes = 3 and nrideati = 2", 0},
        {"bulletin changed before its delete", [&] {
             // The previous case had the other workstation delete bulletin 2, so it is stored
             // again before being read.
             SurveyBulletins::insert(db(), bulletin(2), 77, QDate(2026, 3, 6));
             return [=, this, r = bulletinRead(2)] { SurveyBulletins::remove(db(), 3, 2, r); }; },
         "update zk740002 set nridesep = 11 where nridepes = 3 and nrideati = 2",
         "select nridesep from zk740002 where nridepes = 3 and nrideati = 2", 11},
        {"property changed", [&] {
             // The other workstation changes the unit type to PC. The expected "PC00012" shows
             // that this one's block 00013 was not written either.
             return [=, this, r = propertyRead(1, 1)] {
                 SurveyProperties::update(db(), {3, 1, 1, QStringLiteral("00013"), QStringLiteral("R"), QStringLiteral("Sim")}, r);
             }; },
         "update zk740003 set tpuniamo = 'PC' where nrideamo = 1",
         "select tpuniamo || cdquactm from zk740003 where nrideamo = 1", QStringLiteral("PC00012")},
        {"tube changed", [&] {
             // The address is read along with the tube, so only the tube row differs when the
             // update comes. The expected 9 * 100 + 2 keeps the other's larvae 9 and the aegypti
             // count 2, not 3.
             return [=, this, e = examRead(1), a = addressRead()] {
                 SurveyExams::update(db(), exam(1, 3), PositiveAddress{501, 120, QStringLiteral("FUNDOS")}, e, a);
             }; },
         "update zk740004 set nrlarexa = 9 where nrideexa = 1",
         "select nrlarexa * 100 + nraegexa from zk740004 where nrideexa = 1", 9 * 100 + 2},
        // The tube is as read; its property's address is not: neither is written.
        {"address changed", [&] {
             // The tube is unchanged since the read, but the other workstation altered the
             // address. The expected "OUTRO2" shows that neither the address nor the tube's
             // aegypti 5 was written.
             return [=, this, e = examRead(1), a = addressRead()] {
                 SurveyExams::update(db(), exam(1, 5), PositiveAddress{502, 7, QStringLiteral("CASA")}, e, a);
             }; },
         "update zk740005 set dscomenp = 'OUTRO' where nrideamo = 1",
         "select dscomenp || nraegexa from zk740005 a join zk740004 b on b.nrideamo = a.nrideamo where b.nrideexa = 1",
         QStringLiteral("OUTRO2")},
        {"address stored since none was", [&] {
             // All addresses are cleared first, so the read captures "no address shown". The other
             // then inserts one, and this update, which would store its own address, is refused.
             // 600 * 10 + 2 keeps the other's street and the tube's aegypti 2.
             execSql(db(), QStringLiteral("delete from zk740005"));
             return [=, this, e = examRead(1), a = addressRead()] {
                 SurveyExams::update(db(), exam(1, 5), PositiveAddress{502, 7, QStringLiteral("CASA")}, e, a);
             }; },
         "insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp) values (3, 1, 1, 600, 1, 'B')",
         "select nridelog * 10 + nraegexa from zk740005 a join zk740004 b on b.nrideamo = a.nrideamo where b.nrideexa = 1",
         600 * 10 + 2},
        {"tube deleted", [&] { return [=, this, e = examRead(1)] { SurveyExams::remove(db(), 3, 1, 1, 1, e); }; },
         "delete from zk740004 where nrideexa = 1",
         "select count(*) from zk740004 where nrideexa = 1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The read runs before the other workstation's statement. The closure keeps what was read,
        // so the refusal depends only on that statement.
        const std::function<void()> write = c.read();
        execSql(other, QString::fromLatin1(c.otherSql));
        EXPECT_TRUE(vetra::test::refusedAsChanged(write));
        // A refused write must leave no transaction open on this connection.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(vetra::test::scalar(db(), QString::fromLatin1(c.storedSql)).toString(), c.stored.toString());
    }
}

TEST_P(SurveyRecordsTest, NamesAndWeekLabel)
{
    // Area names are keyed by district and area. Week labels are keyed by year and week and carry
    // the week's first and last dates.
    execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 2001, 'VILA NOVA')"));
    execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                                 "values (2026, 10, :a, :b, 'SE 10/2026')"),
            {{QStringLiteral("a"), QDate(2026, 3, 1)}, {QStringLiteral("b"), QDate(2026, 3, 7)}});
    EXPECT_EQ(SurveyNames::area(db(), 2001, 2000), QStringLiteral("VILA NOVA"));
    // Area 2001 under district 3000 has no row, and an empty string is answered rather than an
    // error.
    EXPECT_EQ(SurveyNames::area(db(), 2001, 3000), QString());
    EXPECT_EQ(SurveyNames::weekLabel(db(), 10, 2026).value_or(QString()), QStringLiteral("SE 10/2026"));
    // Week 10 of 2025 has no row, so weekLabel answers an empty optional.
    EXPECT_FALSE(SurveyNames::weekLabel(db(), 10, 2025));
}

// Each test runs once for every engine from allEngines, and engineName labels the run.
INSTANTIATE_TEST_SUITE_P(Engines, SurveyRecordsTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
