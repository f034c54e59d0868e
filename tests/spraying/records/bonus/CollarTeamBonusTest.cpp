// The collar-team bonus over a canine-survey search: the staff it names, each member's figures
// and means, the team means and the collars supplied, used and remaining.

#include "spraying/CollarTeamFixture.h"

#include "spraying/records/bonus/CollarTeamBonus.h"

#include <gtest/gtest.h>

using namespace vetra::spraying;
namespace team = vetra::test::collar_team;
using vetra::canine_survey::CanineSearchStatement;

namespace {

// Checks the collar-team bonus built from a canine-survey search over the March fixture, on every
// engine. `statement` builds the search for a filter and user, and `member` finds a staff member
// by code among those the search names. `searchStaff` lists the staff; `collarTeamBonus` turns
// chosen members into per-member figures with daily means and team totals. The label helpers give
// collars supplied, used and remaining, and `lineText` flattens each member's figures so whole
// lines can be compared.
class CollarTeamBonusTest : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        team::fillMarch(db());
    }

    CanineSearchStatement statement(const vetra::canine_survey::CanineSearchFilter &filter,
                                    const vetra::canine_survey::SearchUser &user)
    {
        // `build` returns either a statement or something else; the check records a failure, and
        // `std::get` then throws instead of returning a statement.
        auto built = CanineSearchStatement::build(filter, user);
        EXPECT_TRUE(std::holds_alternative<CanineSearchStatement>(built));
        return std::get<CanineSearchStatement>(built);
    }

    TeamMember member(int code)
    {
        // A fresh search runs for each lookup, and the first member with a matching code is
        // returned.
        for (const TeamMember &m : searchStaff(db(), statement(team::marchFilter(), team::centralUser()))) {
            if (m.cdauxsan == code)
                return m;
        }
        // Code 504 is not named by the search, so it falls through here and gets no figures.
        return {code, 1000, QStringLiteral("DUDU"), {}};
    }
};

QString lineText(const MemberFigures &l)
{
    // Joins member line, days, houses, collected, collared, and the two daily means of collected
    // and collared over days.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(l.member.line())
        .arg(l.days)
        .arg(l.houses)
        .arg(l.collected)
        .arg(l.collared)
        .arg(memberDailyMean(l.collected, l.days), memberDailyMean(l.collared, l.days));
}

} // namespace

TEST_P(CollarTeamBonusTest, StaffNamedByTheSearch)
{
    QStringList items;
    for (const TeamMember &m : searchStaff(db(), statement(team::marchFilter(), team::centralUser())))
        items << m.item();
    // Exactly these three members, in this order, are named for the central user.
    EXPECT_EQ(items, (QStringList{QStringLiteral("501 - ANA"), QStringLiteral("502 - BETO"), QStringLiteral("503 - CIDA")}));

    // A district user's search stays in the own district, and so does the list.
    vetra::canine_survey::SearchUser other = team::centralUser();
    other.district = QStringLiteral("2000");
    // District 2000 has no March staff, so the list is empty.
    EXPECT_TRUE(searchStaff(db(), statement(team::marchFilter(), other)).isEmpty());
}

TEST_P(CollarTeamBonusTest, FiguresOfTheChosenStaff)
{
    struct Case
    {
        const char *what;
        QList<int> members;
        QStringList lines;
        QString teamCollected;
        QString teamCollared;
        QStringList supplied;
        QStringList used;
        QStringList remaining;
    };
    // Member 501: 5 collected over 3 days gives 1,67; member 503: 1 over 2 gives 0,50 and 2 over 2
    // gives 1,00. Team collected is (5+1+0)/(3+2+0) = 1,20 and collared is 7/5 = 1,40. Remaining
    // is supplied minus used, for example M 1 − 2 = −1. A zero-day team mean prints `"0.00"` with
    // a dot, and zero used counts are labelled with a space.
    const Case cases[] = {
        {"agent, typist of samples of two bulletins, and a member without samples",
         {501, 503, 504},
         {QStringLiteral("00000-0 /501/ANA|3|6|5|5|1,67|1,67"), QStringLiteral("00000-0 /503/CIDA|2|2|1|2|0,50|1,00"),
          QStringLiteral("00000-0 /504/DUDU|0|0|0|0|0|0")},
         QStringLiteral("1,20"),
         QStringLiteral("1,40"),
         {QStringLiteral("P:5"), QStringLiteral("M:1"), QStringLiteral("G:2")},
         {QStringLiteral("P:3"), QStringLiteral("M:2"), QStringLiteral("G:1")},
         {QStringLiteral("P: 2"), QStringLiteral("M: -1"), QStringLiteral("G: 1")}},
        {"the supervisor with a BM",
         {502},
         {QStringLiteral("22222-2 /502/BETO|3|6|5|5|1,67|1,67")},
         QStringLiteral("1,67"),
         QStringLiteral("1,67"),
         {QStringLiteral("P:10"), QStringLiteral("M:0"), QStringLiteral("G:0")},
         {QStringLiteral("P:3"), QStringLiteral("M:1"), QStringLiteral("G:1")},
         {QStringLiteral("P: 7"), QStringLiteral("M: -1"), QStringLiteral("G: -1")}},
        {"nothing supplied, nothing used",
         {504},
         {QStringLiteral("00000-0 /504/DUDU|0|0|0|0|0|0")},
         QStringLiteral("0.00"),
         QStringLiteral("0.00"),
         {QStringLiteral("P:0"), QStringLiteral("M:0"), QStringLiteral("G:0")},
         {QStringLiteral("P: 0"), QStringLiteral("M: 0"), QStringLiteral("G: 0")},
         {QStringLiteral("P: 0"), QStringLiteral("M: 0"), QStringLiteral("G: 0")}},
    };
    // One statement serves every case; only the chosen members change.
    const CanineSearchStatement s = statement(team::marchFilter(), team::centralUser());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<TeamMember> members;
        for (int code : c.members)
            members << member(code);
        // The filter is passed as well as the statement built from it.
        const CollarTeamBonus bonus = collarTeamBonus(db(), team::marchFilter(), s, members);
        QStringList lines;
        for (const MemberFigures &l : bonus.lines)
            lines << lineText(l);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(teamDailyMean(bonus.totalCollected(), bonus.totalDays()), c.teamCollected);
        EXPECT_EQ(teamDailyMean(bonus.totalCollared(), bonus.totalDays()), c.teamCollared);
        EXPECT_EQ(suppliedLabels(bonus), c.supplied);
        EXPECT_EQ(usedLabels(bonus), c.used);
        EXPECT_EQ(remainingLabels(bonus), c.remaining);
    }
}

TEST_P(CollarTeamBonusTest, TheSearchsFiltersNarrowTheFigures)
{
    vetra::canine_survey::CanineSearchFilter filter = team::marchFilter();
    // Narrowing to bulletin 2 leaves member 501 one day, two houses, none collected and two
    // collared.
    filter.bulletin = QStringLiteral("2");
    const CollarTeamBonus bonus = collarTeamBonus(db(), filter, statement(filter, team::centralUser()), {member(501)});
    ASSERT_EQ(bonus.lines.size(), 1u);
    // The means follow: 0 over 1 day is 0,00 and 2 over 1 day is 2,00.
    EXPECT_EQ(lineText(bonus.lines.front()), QStringLiteral("00000-0 /501/ANA|1|2|0|2|0,00|2,00"));
    EXPECT_EQ(usedLabels(bonus), (QStringList{QStringLiteral("P:1"), QStringLiteral("M: 0"), QStringLiteral("G:1")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, CollarTeamBonusTest, vetra::test::allEngines(), vetra::test::engineName);

TEST(CollarTeamMeans, Formats)
{
    EXPECT_EQ(memberDailyMean(12, 4), QStringLiteral("3,00"));
    EXPECT_EQ(memberDailyMean(9, 4), QStringLiteral("2,25"));
    // Member means group thousands with a dot and use a comma for decimals.
    EXPECT_EQ(memberDailyMean(5000, 2), QStringLiteral("2.500,00"));
    // With zero days, a member's mean prints `"0"` and the team's prints `"0.00"`.
    EXPECT_EQ(memberDailyMean(3, 0), QStringLiteral("0"));
    EXPECT_EQ(teamDailyMean(3, 0), QStringLiteral("0.00"));
    EXPECT_EQ(teamDailyMean(1, 3), QStringLiteral("0,33"));
}
