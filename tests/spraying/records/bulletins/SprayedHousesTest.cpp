// The sprayed houses of a bulletin on both engines: their codes, the next letter under the
// bulletin's lock (also with other workstations adding at the same time), the 20-house limit,
// the rules of worked and not-worked houses, the last-house delete and the header stamp of an
// alteration.

#include "spraying/SprayedHouseFixture.h"

#include "platform/db/DbError.h"
#include "spraying/records/bulletins/OlderSprayingBulletin.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "support/RowChangedRefusal.h"
#include "support/Workstations.h"

#include <set>

using namespace vetra::spraying;
using namespace vetra::test::sprayed_houses;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;

namespace {

// Fixture for the tests that run once per engine and level, from the instantiation at the end.
// Each test starts with the header of bulletin57 already stored, so houses can be added to it with
// no further setup.
class SprayedHouses : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // This must come after DbTest::SetUp, which makes db() usable. The header stored here is
        // the row every house test attaches its houses to.
        addHeader(db(), bulletin57);
    }

    // Reads one column of the house row with code seqbole. The column name is spliced into the
    // statement text and the code is bound, so callers pass fixed column names.
    QVariant houseValue(const QString &seqbole, const QString &column)
    {
        return scalar(db(), QStringLiteral("select ") + column + QStringLiteral(" from zk740052 where seqbole = :s"),
                      {{QStringLiteral("s"), seqbole}});
    }
};

// A code is the district digit, the letter, then the bulletin number. {57, 4, 3000} with letter 3
// gives "3D57": 3000 gives 3, index 3 gives D, then 57. {1, 4, 0} with letter 19 gives "0T1". The
// middle key field appears in none of these codes, as {8, 2, 1000} giving "1C8" shows.
TEST(SprayedHouseCodes, DistrictDigitLetterAndBulletinNumber)
{
    const struct
    {
        BulletinKey key;
        int letter;
        const char *code;
    } cases[] = {
        {{57, 4, 3000}, 0, "3A57"},  {{57, 4, 3000}, 3, "3D57"}, {{1, 4, 0}, 19, "0T1"},
        {{1234, 4, 9000}, 1, "9B1234"}, {{8, 2, 1000}, 2, "1C8"},
    };
    // Each case is checked both ways. houseCode builds the code, and houseLetterIndex recovers the
    // index from it, even after a bulletin number of several digits such as "9B1234".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(houseCode(c.key, c.letter), QString::fromLatin1(c.code));
        EXPECT_EQ(houseLetterIndex(QString::fromLatin1(c.code)), c.letter);
    }
    // Strings with no letter get -1 rather than an index: an empty string, digits only, or a
    // blank.
    for (const char *noLetter : {"", "3", "37", " "})
        EXPECT_EQ(houseLetterIndex(QString::fromLatin1(noLetter)), -1) << noLetter;
}

// labelOf maps a code to its label within one vocabulary. The code may be an int or a padded
// string: " 1 " finds "Casa Recusada". A code outside the list, a null or a non-number all give an
// empty label.
TEST(SprayedHouseVocabularies, CodesAndTheirLabels)
{
    const struct
    {
        const QList<CodeLabel> &list;
        QVariant code;
        const char *label;
    } cases[] = {
        {houseSituations(), 0, "Casa trabalhada"},
        {houseSituations(), 1, "Não trabalhada"},
        {sprayedParts(), 0, "Interna"},
        {sprayedParts(), 1, "Externa"},
        {sprayedParts(), 2, "Interna e externa"},
        {sprayedPartsShort(), 0, "Intra"},
        {sprayedPartsShort(), 1, "Peri"},
        {sprayedPartsShort(), 2, "Intra e peri"},
        {notSprayedReasons(), 0, "Casa Fechada"},
        {notSprayedReasons(), 1, "Casa Recusada"},
        {notSprayedReasons(), QStringLiteral(" 1 "), "Casa Recusada"},
        {notSprayedReasons(), 2, ""},
        {sprayedParts(), QVariant(), ""},
        {houseSituations(), QStringLiteral("x"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(labelOf(c.list, c.code), QString::fromUtf8(c.label));
    }
    // The product list is compared in order, so any reordering fails here. The "unknown product"
    // rule case shows that a product outside this list breaks a worked house.
    EXPECT_EQ(insecticideProducts(),
              (QStringList{QStringLiteral("DELTAMETRINA - SC"), QStringLiteral("LAMBDACYALOTRINA - PM"),
                           QStringLiteral("ALFACYPERMETRINA - SC"), QStringLiteral("CYPERMETRINA - PM"),
                           QStringLiteral("CYFLUTRINA - PM"), QStringLiteral("BETACYFLUTRINA - SC")}));
}

TEST(SprayedHouseRules, WorkedAndNotWorkedHouses)
{
    // Each helper copies a valid fixture house and changes one field, so each failing case differs
    // from a passing house in that field only.
    const auto worked = [](auto change) {
        SprayedHouse h = workedHouse();
        change(h);
        return h;
    };
    const auto closed = [](auto change) {
        SprayedHouse h = closedHouse();
        change(h);
        return h;
    };
    // The keeps field says whether the house passes. These cases fix the bounds. A load must be
    // above 0 and at most 10: 10 passes, while 10.01 and 0 fail. The part code must be 0 to 2. A
    // reason is allowed only on a not-worked house, and there only 0 or 1. The situation must be
    // set.
    const struct
    {
        const char *name;
        SprayedHouse house;
        bool keeps;
    } cases[] = {
        {"worked", workedHouse(), true},
        {"closed", closedHouse(), true},
        {"refused", closed([](SprayedHouse &h) { h.motirec = 1; }), true},
        {"load of 10", worked([](SprayedHouse &h) { h.quacarg = 10.0; }), true},
        {"load above 10", worked([](SprayedHouse &h) { h.quacarg = 10.01; }), false},
        {"load 0", worked([](SprayedHouse &h) { h.quacarg = 0.0; }), false},
        {"no load", worked([](SprayedHouse &h) { h.quacarg = QVariant(); }), false},
        {"no product", worked([](SprayedHouse &h) { h.proutil.clear(); }), false},
        {"unknown product", worked([](SprayedHouse &h) { h.proutil = QStringLiteral("ÁGUA"); }), false},
        {"no part", worked([](SprayedHouse &h) { h.uniborr = QVariant(); }), false},
        {"part 3", worked([](SprayedHouse &h) { h.uniborr = 3; }), false},
        {"worked with a reason", worked([](SprayedHouse &h) { h.motirec = 0; }), false},
        {"not worked without reason", closed([](SprayedHouse &h) { h.motirec = QVariant(); }), false},
        {"reason 2", closed([](SprayedHouse &h) { h.motirec = 2; }), false},
        {"no situation", worked([](SprayedHouse &h) { h.situation = -1; }), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // brokenRule returns an empty string for a valid house and a message otherwise; the
        // message is printed when the expectation fails.
        EXPECT_EQ(brokenRule(c.house).isEmpty(), c.keeps) << brokenRule(c.house).toStdString();
    }
}

// The first house of an empty bulletin takes letter A and the next takes B. The house number " 1 2
// " is stored as "00012": here the blanks are dropped and the number is left-padded with zeros to
// five digits.
TEST_P(SprayedHouses, LettersFollowFromAAndTheHouseIsStoredWithItsTypist)
{
    EXPECT_EQ(addHouse(db(), bulletin57, workedHouse(QStringLiteral(" 1 2 ")), 77), QStringLiteral("3A57"));
    EXPECT_EQ(addHouse(db(), bulletin57, closedHouse(), 78), QStringLiteral("3B57"));
    EXPECT_EQ(codes(db(), bulletin57), (QStringList{QStringLiteral("3A57"), QStringLiteral("3B57")}));

    // The indexes below follow this column list. datdigi (8) is only checked to be filled. numdigi
    // (7) must be the typist passed to addHouse.
    const QList<QVariantList> a =
        rowsOf(db(), QStringLiteral("select numquat, numende, quacarg, proutil, uniborr, motirec, SituacaoBoletim, "
                                    "numdigi, datdigi, nrsetctm, deslogr from zk740052 where seqbole = '3A57'"));
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0][0].toString(), QStringLiteral("00012"));
    EXPECT_EQ(a[0][1].toInt(), 10);
    EXPECT_DOUBLE_EQ(a[0][2].toDouble(), 2.5);
    EXPECT_EQ(a[0][3].toString(), QStringLiteral("DELTAMETRINA - SC"));
    EXPECT_EQ(a[0][4].toInt(), 2);
    // A worked house keeps motirec null, and its situation (column 6) is 0.
    EXPECT_TRUE(a[0][5].isNull());
    EXPECT_EQ(a[0][6].toInt(), 0);
    EXPECT_EQ(a[0][7].toInt(), 77);
    EXPECT_FALSE(a[0][8].isNull());
    EXPECT_EQ(a[0][9].toInt(), 41);

    // A house not worked: no load, product or part; an empty house number is 0.
    const QList<QVariantList> b = rowsOf(
        db(), QStringLiteral("select numende, quacarg, proutil, uniborr, motirec, numdigi from zk740052 where seqbole = '3B57'"));
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0][0].toInt(), 0);
    EXPECT_TRUE(b[0][1].isNull());
    EXPECT_TRUE(b[0][2].isNull());
    EXPECT_TRUE(b[0][3].isNull());
    // A closed house stores reason 0 and keeps its own typist, 78.
    EXPECT_EQ(b[0][4].toInt(), 0);
    EXPECT_EQ(b[0][5].toInt(), 78);
}

// The next letter is one past the highest stored index, not the row count or the last row
// inserted. Storing C, A, B in that order gives D, and A with C also gives D.
TEST_P(SprayedHouses, TheNextLetterFollowsTheHighestStoredOneWhateverTheOrderOfTheRows)
{
    const struct
    {
        QStringList stored;
        const char *next;
    } cases[] = {
        {{}, "3A57"},
        {{QStringLiteral("3C57"), QStringLiteral("3A57"), QStringLiteral("3B57")}, "3D57"},
        // A gap left by another program: the letter after the highest, never a reused one.
        {{QStringLiteral("3A57"), QStringLiteral("3C57")}, "3D57"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.next);
        // Each case starts from an empty table. addRawHouse then stores rows with exactly the
        // given codes, not through addHouse.
        execSql(db(), QStringLiteral("delete from zk740052"));
        for (const QString &code : c.stored)
            addRawHouse(db(), bulletin57, code);
        EXPECT_EQ(addHouse(db(), bulletin57, closedHouse(), 77), QString::fromLatin1(c.next));
    }
}

// Only rows matching all three key fields count. Each other key differs in one field and already
// holds A and B. Even so, bulletin57 starts at A, while otherDistrict goes on at C, and its
// district 2000 gives the digit in "2C57".
TEST_P(SprayedHouses, OtherBulletinsAndDistrictsDoNotMoveTheLetter)
{
    const BulletinKey otherDistrict{57, 4, 2000};
    const BulletinKey otherOperation{57, 5, 3000};
    const BulletinKey otherBulletin{58, 4, 3000};
    for (const BulletinKey &k : {otherDistrict, otherOperation, otherBulletin}) {
        addHeader(db(), k);
        addRawHouse(db(), k, houseCode(k, 0));
        addRawHouse(db(), k, houseCode(k, 1));
    }
    EXPECT_EQ(addHouse(db(), bulletin57, closedHouse(), 77), QStringLiteral("3A57"));
    EXPECT_EQ(addHouse(db(), otherDistrict, closedHouse(), 77), QStringLiteral("2C57"));
}

// Indexes 0 to 18 fill A to S, so the twentieth house gets T (index 19). The twenty-first throws
// BulletinFull and leaves 20 rows, with T still the highest.
TEST_P(SprayedHouses, TheTwentiethHouseIsTAndATwentyFirstIsRefused)
{
    for (int i = 0; i < 19; ++i)
        addRawHouse(db(), bulletin57, houseCode(bulletin57, i));
    EXPECT_EQ(addHouse(db(), bulletin57, workedHouse(), 77), QStringLiteral("3T57"));
    EXPECT_THROW(addHouse(db(), bulletin57, workedHouse(), 77), BulletinFull);
    EXPECT_EQ(houseCount(db(), bulletin57), 20);
    EXPECT_EQ(highestLetterIndex(db(), bulletin57), 19);
}

// A load of 10.5 and a worked house with a reason both throw SprayedHouseRefused, and neither is
// stored, so the count stays 0.
TEST_P(SprayedHouses, AHouseBreakingARuleIsNotStored)
{
    SprayedHouse tooMuch = workedHouse();
    tooMuch.quacarg = 10.5;
    EXPECT_THROW(addHouse(db(), bulletin57, tooMuch, 77), SprayedHouseRefused);
    SprayedHouse both = workedHouse();
    both.motirec = 1;
    EXPECT_THROW(addHouse(db(), bulletin57, both, 77), SprayedHouseRefused);
    EXPECT_EQ(houseCount(db(), bulletin57), 0);
    // The table keeps the limit of the load against every writer.
    EXPECT_THROW(execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, quacarg) "
                                              "values ('3A57', 57, 4, 3000, 11)")),
                 vetra::db::DbError);
    // The raw insert with a load of 11 fails as a DbError raised by the database itself, and it
    // leaves no row.
    EXPECT_EQ(houseCount(db(), bulletin57), 0);
}

// Three adds give A, B and C. Deleting B or A throws NotLastHouse and deletes nothing. Deleting C
// leaves A and B, and because the next letter is one past the highest, the next add takes C again.
TEST_P(SprayedHouses, OnlyTheLastHouseIsDeletedAndItsLetterIsTakenAgain)
{
    for (int i = 0; i < 3; ++i)
        addHouse(db(), bulletin57, closedHouse(), 77);
    // Each delete passes the house as it was just read, so the refusal comes from the last-house
    // rule, not from a changed row.
    EXPECT_THROW(deleteLastHouse(db(), bulletin57, QStringLiteral("3B57"), houseAsRead(db(), bulletin57, QStringLiteral("3B57"))),
                 NotLastHouse);
    EXPECT_THROW(deleteLastHouse(db(), bulletin57, QStringLiteral("3A57"), houseAsRead(db(), bulletin57, QStringLiteral("3A57"))),
                 NotLastHouse);
    EXPECT_EQ(houseCount(db(), bulletin57), 3);
    deleteLastHouse(db(), bulletin57, QStringLiteral("3C57"), houseAsRead(db(), bulletin57, QStringLiteral("3C57")));
    EXPECT_EQ(codes(db(), bulletin57), (QStringList{QStringLiteral("3A57"), QStringLiteral("3B57")}));
    EXPECT_EQ(addHouse(db(), bulletin57, closedHouse(), 77), QStringLiteral("3C57"));
}

TEST_P(SprayedHouses, AnAlterationStampsTheHeaderAndKeepsTheHousesTypist)
{
    addHouse(db(), bulletin57, workedHouse(), 77);
    // These fields are written directly to see which ones survive an alteration. datdigi gets a
    // fixed value so it can be compared afterwards.
    execSql(db(), QStringLiteral("update zk740052 set codamp = '3A1010', CodampInq = 9, CodCadastravel = 5, "
                                 "datdigi = :t where seqbole = '3A57'"),
            {{QStringLiteral("t"), QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
    SprayedHouse changed = closedHouse();
    changed.motirec = 1;
    changed.numquat = QStringLiteral("7");
    // The alteration turns the worked house into a refused not-worked one, made by typist 88.
    alterHouse(db(), bulletin57, QStringLiteral("3A57"), changed, 88, houseAsRead(db(), bulletin57, QStringLiteral("3A57")));

    // The house keeps its own typist (77) and typing time, along with codamp and CodampInq.
    // CodCadastravel, set to 5 above, comes back null. Load, product and part are emptied for the
    // not-worked house.
    const QList<QVariantList> house = rowsOf(
        db(), QStringLiteral("select numquat, SituacaoBoletim, motirec, quacarg, proutil, uniborr, numdigi, datdigi, "
                             "codamp, CodampInq, CodCadastravel, nomprop from zk740052 where seqbole = '3A57'"));
    ASSERT_EQ(house.size(), 1);
    EXPECT_EQ(house[0][0].toString(), QStringLiteral("00007"));
    EXPECT_EQ(house[0][1].toInt(), 1);
    EXPECT_EQ(house[0][2].toInt(), 1);
    EXPECT_TRUE(house[0][3].isNull());
    EXPECT_TRUE(house[0][4].isNull());
    EXPECT_TRUE(house[0][5].isNull());
    EXPECT_EQ(house[0][6].toInt(), 77);
    EXPECT_EQ(house[0][7].toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    EXPECT_EQ(house[0][8].toString(), QStringLiteral("3A1010"));
    EXPECT_EQ(house[0][9].toInt(), 9);
    EXPECT_TRUE(house[0][10].isNull());
    EXPECT_TRUE(house[0][11].isNull());

    // The header records who altered it (88) and gets a time, while its own numdigi stays 13.
    const QList<QVariantList> header =
        rowsOf(db(), QStringLiteral("select ModificadoPor, ModificadiEm, numdigi from zk740051 where numbole = 57"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0][0].toInt(), 88);
    EXPECT_FALSE(header[0][1].isNull());
    EXPECT_EQ(header[0][2].toInt(), 13);
}

// refuseWrites makes updates to zk740051 fail, so the header stamp fails. The whole alteration
// must then roll back: the house is still worked with its product, the header has no
// ModificadoPor, and no transaction is left open.
TEST_P(SprayedHouses, AnAlterationAndItsHeaderStampAreOneTransaction)
{
    addHouse(db(), bulletin57, workedHouse(), 77);
    vetra::test::refuseWrites(db(), QStringLiteral("zk740051"), QStringLiteral("UPDATE"));
    EXPECT_ANY_THROW(alterHouse(db(), bulletin57, QStringLiteral("3A57"), closedHouse(), 88,
                                houseAsRead(db(), bulletin57, QStringLiteral("3A57"))));
    // Writes to zk740051 are allowed again before the reads below.
    vetra::test::allowWrites(db(), QStringLiteral("zk740051"), QStringLiteral("UPDATE"));
    EXPECT_EQ(houseValue(QStringLiteral("3A57"), QStringLiteral("SituacaoBoletim")).toInt(), 0);
    EXPECT_EQ(houseValue(QStringLiteral("3A57"), QStringLiteral("proutil")).toString(), QStringLiteral("DELTAMETRINA - SC"));
    EXPECT_TRUE(scalar(db(), QStringLiteral("select ModificadoPor from zk740051")).isNull());
    EXPECT_FALSE(db().inTransaction());
}

// With an empty AsRead and no house 3B57, the alteration throws DbError and does not stamp the
// header. Deleting 3B57 throws NotLastHouse, because A is the only house.
TEST_P(SprayedHouses, AnAlterationOfAHouseThatIsGoneChangesNothing)
{
    addHouse(db(), bulletin57, workedHouse(), 77);
    // Nothing read of it: another user's change or delete.
    EXPECT_THROW(alterHouse(db(), bulletin57, QStringLiteral("3B57"), closedHouse(), 88, {}), vetra::db::DbError);
    EXPECT_TRUE(scalar(db(), QStringLiteral("select ModificadoPor from zk740051")).isNull());
    EXPECT_THROW(deleteLastHouse(db(), bulletin57, QStringLiteral("3B57"), {}), NotLastHouse);
}

// Three connections add five houses each at the same time. The fifteen codes must be exactly A to
// O, so no letter is taken twice or skipped. Each typist, 100 plus the station index, must own
// five rows.
TEST_P(SprayedHouses, WorkstationsAddingHousesAtOnceGetDifferentLetters)
{
    constexpr int stations = 3;
    constexpr int perStation = 5;
    // Workstations opens its own connections from the test database's parameters. start runs the
    // body on each with its index, and the results are read only after finish.
    vetra::test::Workstations ws(testDb().params(), stations);
    ws.start([&](vetra::db::Database &conn, int index) {
        for (int i = 0; i < perStation; ++i)
            addHouse(conn, bulletin57, closedHouse(), 100 + index);
    });
    ws.finish();
    QStringList expected;
    for (int i = 0; i < stations * perStation; ++i)
        expected << houseCode(bulletin57, i);
    EXPECT_EQ(codes(db(), bulletin57), expected);
    for (int s = 0; s < stations; ++s)
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740052 where numdigi = :u"), {{QStringLiteral("u"), 100 + s}})
                      .toInt(),
                  perStation);
}

// Three connections make thirty attempts against the 20-house limit. Exactly 20 succeed and the
// other 10 get BulletinFull, and the highest code is T.
TEST_P(SprayedHouses, WorkstationsFillingTheBulletinStopAtTwentyHouses)
{
    constexpr int stations = 3;
    // Atomic because the workstation bodies increment it concurrently.
    std::atomic<int> refused{0};
    vetra::test::Workstations ws(testDb().params(), stations);
    ws.start([&](vetra::db::Database &conn, int index) {
        for (int i = 0; i < 10; ++i) {
            try {
                addHouse(conn, bulletin57, closedHouse(), 100 + index);
            } catch (const BulletinFull &) {
                ++refused;
            }
        }
    });
    ws.finish();
    EXPECT_EQ(houseCount(db(), bulletin57), 20);
    EXPECT_EQ(refused.load(), 10);
    EXPECT_EQ(codes(db(), bulletin57).last(), QStringLiteral("3T57"));
}

// A workstation holds the bulletin's lock with three new houses while this one adds a house: the
// save waits for it and takes the letter after its last.
TEST_P(SprayedHouses, ASaveWaitsForTheWorkstationHoldingTheBulletin)
{
    // Per the numbering query and the count of 3, the other workstation adds A, B and C under the
    // lock of bulletin57's key, and each house is marked with its own street name.
    vetra::test::HeldNumbering other(
        testDb().params(), QStringLiteral("zk740052"),
        QStringLiteral("select count(*) - 1 from zk740052 where numbole = 57 and num_idto_oper = 4 and nridedis = 3000"), 3,
        [](vetra::db::Database &d, qint64 letter) {
            addRawHouse(d, bulletin57, houseCode(bulletin57, int(letter)), QStringLiteral("OUTRA ESTAÇÃO"));
        },
        {bulletin57.numbole, bulletin57.numIdtoOper, bulletin57.nridedis});
    // The lock is released, and this save started, only after the other workstation holds the
    // lock. So the save finds the lock taken and must follow the other's three houses, taking D.
    other.waitUntilHeld();
    other.release();
    const QString code = addHouse(db(), bulletin57, workedHouse(), 77);
    // finish reports whether the save waited. The wait is asserted only on Postgres, while the
    // letters are checked on every engine.
    const bool waited = other.finish();
    EXPECT_EQ(code, QStringLiteral("3D57"));
    EXPECT_EQ(codes(db(), bulletin57),
              (QStringList{QStringLiteral("3A57"), QStringLiteral("3B57"), QStringLiteral("3C57"), QStringLiteral("3D57")}));
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

// bulletinArea gives the header's area, 31 here, and no value for a bulletin with no header.
// blockSectorsInArea matches district, area and block together. "00012" in area 31 gives sector
// 41. "00020" lies only in areas 32 and 33 and "00099" only in district 2000, so both give
// nothing.
TEST_P(SprayedHouses, TheBulletinsAreaAndTheBlocksSectors)
{
    EXPECT_EQ(bulletinArea(db(), bulletin57).value_or(QVariant()).toInt(), 31);
    EXPECT_FALSE(bulletinArea(db(), {99, 4, 3000}).has_value());
    addBlock(db(), 3000, 31, 41, QStringLiteral("00012"));
    addBlock(db(), 3000, 32, 52, QStringLiteral("00020"));
    addBlock(db(), 3000, 33, 53, QStringLiteral("00020"));
    addBlock(db(), 2000, 31, 77, QStringLiteral("00099"));
    EXPECT_EQ(blockSectorsInArea(db(), 3000, 31, QStringLiteral("00012")).size(), 1);
    EXPECT_EQ(blockSectorsInArea(db(), 3000, 31, QStringLiteral("00012")).value(0).toInt(), 41);
    EXPECT_TRUE(blockSectorsInArea(db(), 3000, 31, QStringLiteral("00020")).isEmpty());
    EXPECT_TRUE(blockSectorsInArea(db(), 3000, 31, QStringLiteral("00099")).isEmpty());
    // blockPlacesInDistrict does not filter by area. It returns each place of the block in the
    // district, here area 32 and then 33, with sector 52 for the first.
    const QList<BlockPlace> places = blockPlacesInDistrict(db(), 3000, QStringLiteral("00020"));
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].sector.toInt(), 52);
    EXPECT_EQ(places[0].area.toInt(), 32);
    EXPECT_EQ(places[1].area.toInt(), 33);
    EXPECT_TRUE(blockPlacesInDistrict(db(), 3000, QStringLiteral("00099")).isEmpty());
}

// A second workstation changes or deletes a house or a header this one read: this one's change
// or delete is refused whole (the header's stamp, the houses of a deleted bulletin), and the
// stored rows are the other's.
TEST_P(SprayedHouses, ARowAnotherWorkstationChangedSinceItWasReadIsNotWrittenOver)
{
    addHouse(db(), bulletin57, workedHouse(), 77);
    addHouse(db(), bulletin57, closedHouse(), 77);
    // A second connection to the same database; it plays the other workstation.
    vetra::db::Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());
    const auto headerRead = [this] {
        vetra::db::AsRead r;
        EXPECT_TRUE(readOlderHeader(db(), bulletin57, &r));
        return r;
    };
    const auto olderHouseRead = [this](const QString &code) {
        vetra::db::AsRead r;
        EXPECT_TRUE(readOlderHouse(db(), bulletin57, code, &r));
        return r;
    };
    // Values the refused older writes would store, such as area 32, so the checks can tell they
    // were not written.
    OlderHeader olderHeader;
    olderHeader.area = 32;
    olderHeader.sprayingDate = QDate(2026, 3, 2);
    olderHeader.category = QStringLiteral("AM");
    OlderHouse olderHouse;
    olderHouse.nomprop = QStringLiteral("FULANO");

    // Each case reads with db() and gets back the write to make later. The other connection then
    // changes or deletes the row, and the deferred write must be refused.
    struct Case
    {
        const char *what;
        std::function<std::function<void()>()> read; // reads as the screen does; the write to make
        const char *otherSql;
        const char *storedSql;
        QVariant stored;
    };
    const QString a = QStringLiteral("3A57");
    const QString b = QStringLiteral("3B57");
    // The cases run in order on shared rows, so later results include earlier changes. "RUA
    // BOUTRO" carries the nomprop OUTRO from the first case. After "house deleted" only 3A57 is
    // left, so both bulletin-delete cases count one house.
    const Case cases[] = {
        {"house changed", [&] { return [=, this, r = houseAsRead(db(), bulletin57, a)] { alterHouse(db(), bulletin57, a, closedHouse(), 88, r); }; },
         "update zk740052 set nomprop = 'OUTRO' where seqbole = '3A57'",
         // Neither the house nor the header's stamp is written.
         "select nomprop || COALESCE(CAST(h.ModificadoPor AS VARCHAR(9)), '-') from zk740052 c "
         "join zk740051 h on h.numbole = c.numbole where c.seqbole = '3A57'", QStringLiteral("OUTRO-")},
        {"house deleted", [&] { return [=, this, r = houseAsRead(db(), bulletin57, b)] { alterHouse(db(), bulletin57, b, closedHouse(), 88, r); }; },
         "delete from zk740052 where seqbole = '3B57'", "select count(*) from zk740052 where seqbole = '3B57'", 0},
        {"last house changed before its delete", [&] { return [=, this, r = houseAsRead(db(), bulletin57, a)] { deleteLastHouse(db(), bulletin57, a, r); }; },
         "update zk740052 set numapto = '12' where seqbole = '3A57'",
         "select numapto from zk740052 where seqbole = '3A57'", QStringLiteral("12")},
        {"older house changed", [&] { return [=, this, r = olderHouseRead(a)] { updateOlderHouse(db(), bulletin57, a, olderHouse, 88, r); }; },
         "update zk740052 set deslogr = 'RUA B' where seqbole = '3A57'",
         "select deslogr || nomprop from zk740052 where seqbole = '3A57'", QStringLiteral("RUA BOUTRO")},
        {"older house changed before its delete", [&] { return [=, this, r = olderHouseRead(a)] { deleteOlderHouse(db(), bulletin57, a, r); }; },
         "update zk740052 set numende = 40 where seqbole = '3A57'",
         "select numende from zk740052 where seqbole = '3A57'", 40},
        {"older header changed", [&] {
             // The expected 41 * 100 + 31 means agesani is the other's 41, and the area stays 31
             // rather than olderHeader's 32.
             return [=, this, r = headerRead()] { updateOlderHeader(db(), bulletin57, olderHeader, 88, QDate(2026, 3, 3), r); }; },
         "update zk740051 set agesani = 41 where numbole = 57",
         "select agesani * 100 + areabrg from zk740051 where numbole = 57", 41 * 100 + 31},
        // A house altered since stamps the header: the bulletin read before is not deleted, nor
        // any of its houses.
        {"house changed before the bulletin's delete", [&] { return [=, this, r = headerRead()] { deleteBulletin(db(), bulletin57, r); }; },
         nullptr, "select count(*) from zk740052 where numbole = 57", 1},
        {"header changed before the bulletin's delete", [&] { return [=, this, r = headerRead()] { deleteBulletin(db(), bulletin57, r); }; },
         "update zk740051 set numsupe = 7 where numbole = 57",
         "select count(*) * 100 + MAX(h.numsupe) from zk740052 c join zk740051 h on h.numbole = c.numbole", 107},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The read happens here, before the other's write, because the AsRead is captured when
        // read() runs. Reading after that write would take in the other's change.
        const std::function<void()> write = c.read();
        // Without otherSql, the other connection alters 3A57 through alterHouse as typist 99,
        // which stamps the header, as the alteration test shows.
        if (c.otherSql) {
            execSql(other, QString::fromLatin1(c.otherSql));
        } else {
            SprayedHouse changed = closedHouse();
            changed.numapto = QStringLiteral("5");
            alterHouse(other, bulletin57, a, changed, 99, houseAsRead(other, bulletin57, a));
        }
        // The write must fail as a changed row, leave no transaction open, and keep the other's
        // value. In the last case, 1 house times 100 plus numsupe 7 gives 107.
        EXPECT_TRUE(vetra::test::refusedAsChanged(write));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(scalar(db(), QString::fromLatin1(c.storedSql)).toString(), c.stored.toString());
    }
}

// Runs every SprayedHouses test once per parameter of allEnginesAndLevels, each named by
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, SprayedHouses, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
