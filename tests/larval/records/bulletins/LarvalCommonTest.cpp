// What the larval bulletin screens share: district lists, block codes, the code vocabularies and
// their read-back, ownership, the campaign period, the typing date and the bulletin in progress.

#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include "framework/Session.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/ui/ConversionError.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using vetra::framework::session;

namespace {

TEST(LarvalDistrictsTest, SurveyListRunsFromCentralToOtherMunicipalities)
{
    // The survey list has eleven items: the central item 0000, the nine districts 1000 to 9000 at
    // indices 1 to 9, and 9999 last.
    const QStringList items = LarvalDistricts::survey();
    ASSERT_EQ(items.size(), 11);
    EXPECT_EQ(items.first(), QStringLiteral("0000 - NEBU CENTRAL"));
    EXPECT_EQ(items.last(), QStringLiteral("9999 - OUTROS MUNICÍPIOS"));
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_TRUE(items.at(digit).startsWith(QStringLiteral("%1 - D. S. ").arg(digit * 1000))) << items.at(digit).toStdString();
        // code reads the number before " - ", so index 4 gives 4000.
        EXPECT_EQ(LarvalDistricts::code(items.at(digit)), digit * 1000);
    }
}

// Both lists drop the 9999 item and put their own text at 0000. Items 1 to 9 are the survey's
// district items, unchanged.
TEST(LarvalDistrictsTest, TreatmentAndConcludedListsHaveTheirOwnCentralItem)
{
    const QStringList treatment = LarvalDistricts::treatment();
    const QStringList concluded = LarvalDistricts::concludedBlocks();
    ASSERT_EQ(treatment.size(), 10);
    ASSERT_EQ(concluded.size(), 10);
    EXPECT_EQ(treatment.first(), QStringLiteral("0000 - NÍVEL CENTRAL NEBU"));
    EXPECT_EQ(concluded.first(), QStringLiteral("0000 - NÍVEL CENTRAL"));
    EXPECT_EQ(treatment.mid(1), LarvalDistricts::survey().mid(1, 9));
    EXPECT_EQ(concluded.mid(1), treatment.mid(1));
    // The other-municipalities code has no item in the treatment list, so a stored 9999 selects
    // nothing there.
    EXPECT_EQ(LarvalDistricts::indexOf(treatment, kOtherMunicipalities), -1);
}

TEST(LarvalDistrictsTest, StoredCodeSelectsItsItem)
{
    const QStringList items = LarvalDistricts::survey();
    EXPECT_EQ(LarvalDistricts::indexOf(items, 0), 0);
    EXPECT_EQ(LarvalDistricts::indexOf(items, 4000), 4);
    EXPECT_EQ(LarvalDistricts::indexOf(items, 9999), 10);
    EXPECT_EQ(LarvalDistricts::code(items.at(10)), 9999);
    // Only whole district codes match an item: 4500 has none. Text without a leading number throws
    // ConversionError rather than returning 0.
    EXPECT_EQ(LarvalDistricts::indexOf(items, 4500), -1);
    EXPECT_THROW(LarvalDistricts::code(QStringLiteral("NEBU")), vetra::ui::ConversionError);
}

TEST(LarvalBlockTest, PaddedAsStored)
{
    // Every space, including inner ones, is removed before left-padding with zeros to five digits.
    // A longer code is kept as typed, and empty input stays empty.
    const struct { const char *typed; const char *stored; } cases[] = {
        {"12", "00012"}, {"1 2", "00012"}, {"123456", "123456"}, {"00007", "00007"}, {" 7 ", "00007"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paddedBlock(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

TEST(LarvalVocabularyTest, TreatmentTypeStoredAndReadBack)
{
    // The stored forms are padded to three characters.
    EXPECT_EQ(TreatmentType::stored(0), QStringLiteral("F  "));
    EXPECT_EQ(TreatmentType::stored(1), QStringLiteral("FPF"));
    EXPECT_EQ(TreatmentType::stored(2), QStringLiteral("FR "));
    EXPECT_EQ(TreatmentType::stored(3), QStringLiteral("PF "));
    const struct { const char *stored; int index; } cases[] = {
        {"F  ", 0}, {"F", 0}, {"FPF", 1}, {"FR ", 2}, {"FR", 2}, {"PF ", 3}, {"XYZ", 3}, {"", 3}, {"fr", 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TreatmentType::indexOf(QString::fromUtf8(c.stored)), c.index) << c.stored;
    for (int i = 0; i < TreatmentType::items().size(); ++i)
        EXPECT_EQ(TreatmentType::indexOf(TreatmentType::stored(i)), i);
}

TEST(LarvalVocabularyTest, UnitTypeReadBack)
{
    const struct { const char *stored; int survey; int treatment; } cases[] = {
        {"R", 0, 0},  {"C", 1, 1},   {"TB", 2, 2}, {"T", 2, 2},   {"PE", 3, 3}, {"Out", 4, 4},
        {".", 5, 5},  {"PC", 6, 3},  {"PR", 7, 3}, {"PC ", 6, 3}, {"P", 3, 3},  {"X", -1, -1},
        {"", -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UnitType::surveyIndexOf(QString::fromUtf8(c.stored)), c.survey) << c.stored;
        EXPECT_EQ(UnitType::treatmentIndexOf(QString::fromUtf8(c.stored)), c.treatment) << c.stored;
    }
    EXPECT_EQ(UnitType::surveyItems().size(), 8);
    EXPECT_EQ(UnitType::treatmentItems(), UnitType::surveyItems().mid(0, 6));
}

TEST(LarvalVocabularyTest, SampleAnythingButSimIsNao)
{
    // Only "Sim", optionally followed by trailing spaces, counts as taken. The check is
    // case-sensitive, so "sim" is index 1.
    EXPECT_EQ(SampleTaken::indexOf(QStringLiteral("Sim")), 0);
    EXPECT_EQ(SampleTaken::indexOf(QStringLiteral("Sim ")), 0);
    EXPECT_TRUE(SampleTaken::taken(QStringLiteral("Sim")));
    for (const char *other : {"Não", "", "sim", "S", "Nao"}) {
        EXPECT_EQ(SampleTaken::indexOf(QString::fromUtf8(other)), 1) << other;
        EXPECT_FALSE(SampleTaken::taken(QString::fromUtf8(other))) << other;
    }
}

TEST(LarvalVocabularyTest, PendencyStoredReadBackAndSituation)
{
    // Index 0 is stored as null, and both null and an empty string read back as 0. An unknown
    // value gives -1, not a fallback.
    EXPECT_TRUE(Pendency::stored(0).isNull());
    EXPECT_EQ(Pendency::stored(1).toString(), QStringLiteral("Rec"));
    EXPECT_EQ(Pendency::stored(2).toString(), QStringLiteral("Fec"));
    EXPECT_EQ(Pendency::indexOf(QVariant()), 0);
    EXPECT_EQ(Pendency::indexOf(QStringLiteral("")), 0);
    EXPECT_EQ(Pendency::indexOf(QStringLiteral("Rec")), 1);
    EXPECT_EQ(Pendency::indexOf(QStringLiteral("Fec")), 2);
    EXPECT_EQ(Pendency::indexOf(QStringLiteral("Xyz")), -1);
    EXPECT_EQ(Pendency::situation(0), QString());
    EXPECT_EQ(Pendency::situation(1), QStringLiteral("R"));
    EXPECT_EQ(Pendency::situation(2), QStringLiteral("F"));
    EXPECT_EQ(Pendency::settled(), QStringLiteral("S"));
    EXPECT_EQ(ExamLocation::items().size(), 2);
    EXPECT_EQ(ExamLocation::Unset, 0);
}

class LarvalOwnershipTest : public ::testing::Test
{
protected:
    // Each case logs in, so the session is cleared afterwards to keep it from reaching later
    // tests.
    void TearDown() override { vetra::test::clearSession(); }
};

TEST_F(LarvalOwnershipTest, OwnDistrictByCodeUnlessSupervisor)
{
    // Operators and administrators own only their own district. Supervisors own every code,
    // including 9999. A consultation profile does not own 9999 even from the central district.
    const struct { const char *district; const char *profile; int code; bool owns; } cases[] = {
        {"0000", "OPE", 0, true},       {"0000", "OPE", 1000, false},  {"9000", "OPE", 9000, true},
        {"9000", "OPE", 9999, false},   {"3000", "ADM", 3000, true},   {"3000", "ADM", 4000, false},
        {"3000", "SUP", 4000, true},    {"3000", "SUP", 9999, true},   {"0000", "CON", 9999, false},
    };
    for (const auto &c : cases) {
        const QString district = QString::fromUtf8(c.district);
        vetra::test::logIn(7, QStringLiteral("ANA"), QString::number(district.toInt()),
                           district + QStringLiteral(" - X"), QString::fromUtf8(c.profile));
        // The four-digit district text is set on the session, while logIn receives only the
        // numeric form ("0" for "0000").
        session().vNridedis2 = district;
        EXPECT_EQ(ownsDistrict(session(), c.code), c.owns) << c.district << " " << c.profile << " " << c.code;
        // The list index is the code divided by 1000, with 9999 at index 10. For example, 4000
        // maps to 4, and 9999 to 10, which only a supervisor owns.
        EXPECT_EQ(ownsDistrictIndex(session(), c.code == 9999 ? 10 : c.code / 1000),
                  c.code == 9999 ? c.profile == std::string("SUP") : c.owns)
            << c.district << " " << c.profile << " " << c.code;
    }
}

TEST(LarvalCampaignTest, WorkDateWithinCampaignPeriod)
{
    const QString first = QStringLiteral("01/03/2026");
    const QString last = QStringLiteral("31/03/2026");
    // Both ends of the period are inclusive. An invalid date is never within it, and an empty last
    // date leaves the period open-ended.
    EXPECT_TRUE(withinCampaign(QDate(2026, 3, 1), first, last));
    EXPECT_TRUE(withinCampaign(QDate(2026, 3, 31), first, last));
    EXPECT_FALSE(withinCampaign(QDate(2026, 2, 28), first, last));
    EXPECT_FALSE(withinCampaign(QDate(2026, 4, 1), first, last));
    EXPECT_FALSE(withinCampaign(QDate(), first, last));
    EXPECT_TRUE(withinCampaign(QDate(2030, 1, 1), first, QString()));
}

class LarvalHandOverTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The bulletin in progress outlives a single test, so it is reset before the session is
        // cleared.
        resetBulletinInProgress();
        vetra::test::clearSession();
    }
};

TEST_F(LarvalHandOverTest, DistrictIndexFallsBackToSessionDigitWithoutWritingIt)
{
    vetra::test::logIn(7, QStringLiteral("ANA"), QStringLiteral("3000"), QStringLiteral("3000 - X"));
    session().vIndDistrito = 3;
    // While districtIndex is unset, the session's district index is returned.
    EXPECT_EQ(bulletinInProgress().districtIndexOr(session()), 3);
    bulletinInProgress().districtIndex = 10;
    bulletinInProgress().nrideati = QStringLiteral("5");
    EXPECT_EQ(bulletinInProgress().districtIndexOr(session()), 10);
    // Reading the fallback never copies the bulletin's index into the session.
    EXPECT_EQ(session().vIndDistrito, 3);
    resetBulletinInProgress();
    // A reset restores the unset marker -1 and an empty activity number.
    EXPECT_EQ(bulletinInProgress().districtIndex, -1);
    EXPECT_TRUE(bulletinInProgress().nrideati.isEmpty());
}

class LarvalTypingDate : public vetra::test::DbTest {};

TEST_P(LarvalTypingDate, IsTheServersDate)
{
    // The typing date must fall between two reads of the server clock, which holds even if a test
    // runs across midnight on the server.
    const QDate before = db().serverNow().date();
    const QDate stamped = typingDate(db());
    const QDate after = db().serverNow().date();
    EXPECT_TRUE(stamped.isValid());
    EXPECT_LE(before, stamped);
    EXPECT_LE(stamped, after);
}

INSTANTIATE_TEST_SUITE_P(Engines, LarvalTypingDate, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
