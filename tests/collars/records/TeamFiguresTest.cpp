// The figures of a field team, derived from the journal and the dog samples, on a small fixture.

#include "support/CollarsTestFixture.h"
#include "support/TestDatabase.h"

#include "collars/records/StockMove.h"
#include "collars/records/TeamFigures.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace vetra::collars;
using vetra::test::kDistrict;
using vetra::test::kLeader;
using vetra::test::kUser;
using vetra::test::seedBalance;

namespace {

// Fixture whose SetUp builds one journal and one sample table; the cases below read them at
// different final dates, leaders and districts.
class TeamFiguresTest : public vetra::test::DbTest
{
protected:
    // Each fixture row either counts for kDistrict and kLeader up to the final date, or differs
    // from that by date, leader, district, undone status or bulletin origin, so the expected
    // figures show which rows are left out.
    void SetUp() override
    {
        DbTest::SetUp();
        vetra::test::ensureSampleTable(db());
        // Both districts start with 100 of each size, and district 3000 is seeded too because a
        // release is later applied from it.
        seedBalance(db(), StockHolder::ofDistrict(kDistrict), {100, 100, 100});
        seedBalance(db(), StockHolder::ofDistrict(3000), {100, 100, 100});

        const auto on = [](int day) { return QDate(2026, 3, day); };
        // This {10,8,6} plus the {2,2,2} of the 15th gives the {12,10,8} delivered up to the 15th;
        // the {5,0,0} of the 16th raises it to {17,10,8}.
        apply(releaseToTeam(kDistrict, kLeader, {10, 8, 6}, on(1), kUser));
        apply(releaseToTeam(kDistrict, kLeader, {5, 0, 0}, on(16), kUser)); // after the final date
        apply(releaseToTeam(kDistrict, kLeader, {2, 2, 2}, on(15), kUser)); // on the final date, at 00:00
        apply(teamLoss(kDistrict, kLeader, {1, 0, 0}, on(5), kUser));
        apply(teamReturn(kDistrict, kLeader, {2, 1, 0}, on(6), kUser));
        apply(teamAdjustment(kDistrict, kLeader, {1, 0, 2}, on(7), QStringLiteral("Contagem"), kUser));
        // The id is kept so this adjustment can be undone; its {0,3,0} appears in no expected
        // figure, so an undone row is not counted.
        const qint64 undone = apply(teamAdjustment(kDistrict, kLeader, {0, 3, 0}, on(7), {}, kUser));
        undoStockOperation(db(), undone, kDistrict, kUser);
        apply(releaseToTeam(kDistrict, 56, {4, 4, 4}, on(1), kUser)); // another team
        apply(releaseToTeam(3000, kLeader, {1, 1, 1}, on(1), kUser));  // the same leader in another district
        // The field bulletin's own rows are informative only.
        apply(*bulletinDeleted(kDistrict, kLeader, 1, {3, 3, 3}, kUser));

        // Samples count toward the figure for their size code: two P, one G, and one M from the
        // earlier inquiry give {2,1,1} used by the 15th, while NENHUM, empty and null count toward
        // nothing.
        bulletin(3, kDistrict, 1, kLeader, on(2));
        sample(3, kDistrict, 1, "A", QStringLiteral("P"));
        sample(3, kDistrict, 1, "B", QStringLiteral("P"));
        sample(3, kDistrict, 1, "C", QStringLiteral("NENHUM"));
        sample(3, kDistrict, 1, "D", QStringLiteral("G"));
        sample(3, kDistrict, 1, "E", QString(""));
        sample(3, kDistrict, 1, "F", QVariant());
        bulletin(2, kDistrict, 1, kLeader, on(15)); // a previous inquiry counts too
        sample(2, kDistrict, 1, "A", QStringLiteral("M"));
        bulletin(3, kDistrict, 2, kLeader, on(16)); // collected after the final date
        sample(3, kDistrict, 2, "A", QStringLiteral("P"));
        bulletin(3, kDistrict, 3, 56, on(2)); // another team
        sample(3, kDistrict, 3, "A", QStringLiteral("P"));
        bulletin(3, 3000, 1, kLeader, on(2)); // another district
        sample(3, 3000, 1, "A", QStringLiteral("G"));
    }

    // Returns the journal id of the stored operation, which undoStockOperation takes.
    qint64 apply(const StockOperation &op) { return applyStockOperation(db(), op); }

    void bulletin(int numInca, int district, int number, int leader, const QDate &collected)
    {
        // Collected at midnight, so a bulletin dated on the final date sits at the very start of
        // that day and still counts.
        vetra::test::insertBulletin(db(), numInca, district, number, leader, QDateTime(collected, QTime(0, 0)));
    }
    void sample(int numInca, int district, int number, const char *letter, const QVariant &size)
    {
        vetra::test::insertSample(db(), numInca, district, number, letter, size);
    }
};

// Remaining is delivered − lost − returned − used + adjusted: on the 15th that is 12−1−2−2+1 = 8,
// 10−0−1−1+0 = 8 and 8−0−0−1+2 = 9.
TEST_P(TeamFiguresTest, FiguresUpToTheFinalDate)
{
    const struct
    {
        const char *name;
        int leader;
        QDate finalDate;
        TeamFigures expected;
        Collars remaining;
    } cases[] = {
        {"the team on the 15th", kLeader, QDate(2026, 3, 15),
         {{12, 10, 8}, {1, 0, 0}, {2, 1, 0}, {2, 1, 1}, {1, 0, 2}}, {8, 8, 9}},
        {"the team a day later", kLeader, QDate(2026, 3, 16),
         {{17, 10, 8}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {1, 0, 2}}, {12, 8, 9}},
        {"the team before any movement", kLeader, QDate(2026, 2, 28), {}, {}},
        {"a team with neither movements nor samples", 99, QDate(2026, 3, 15), {}, {}},
        {"the other team", 56, QDate(2026, 3, 15), {{4, 4, 4}, {}, {}, {1, 0, 0}, {}}, {3, 4, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Figures come only from rows of kDistrict and the case's leader dated up to and including
        // the final date, so leader 99 gets all zeros.
        const TeamFigures f = teamFigures(db(), kDistrict, c.leader, c.finalDate);
        EXPECT_EQ(f.delivered, c.expected.delivered);
        EXPECT_EQ(f.lost, c.expected.lost);
        EXPECT_EQ(f.returned, c.expected.returned);
        EXPECT_EQ(f.used, c.expected.used);
        EXPECT_EQ(f.adjusted, c.expected.adjusted);
        EXPECT_EQ(f.remaining(), c.remaining);
    }
}

// Losses and returns lower the remaining figure and adjustments raise it, whatever sign the
// rows were stored with.
TEST_P(TeamFiguresTest, StoredSignsDoNotChangeTheDirection)
{
    // Stores the loss's third figure as +3, which must still lower the remaining.
    db().execDirect(QStringLiteral("update Coleira_transacoes set qt_coleira_grande_pronta = 3 "
                                   "where operacao = 'Perda' and cdauxsan = 55"));
    // Stores the active adjustment's second figure as −2; the status filter leaves the undone
    // adjustment untouched, and the figure must still raise the remaining by 2.
    db().execDirect(QStringLiteral("update Coleira_transacoes set qt_coleira_media_pronta = -2 "
                                   "where operacao = 'Ajuste' and status_registro = 'ATIVO' and cdauxsan = 55"));
    const TeamFigures f = teamFigures(db(), kDistrict, kLeader, QDate(2026, 3, 15));
    EXPECT_EQ(f.lost, (Collars{1, 0, 3}));
    EXPECT_EQ(f.adjusted, (Collars{1, 2, 2}));
    // 8 = 12−1−2−2+1, 10 = 10−0−1−1+2 and 6 = 8−3−0−1+2.
    EXPECT_EQ(f.remaining(), (Collars{8, 10, 6}));
}

// Runs every test once for each engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, TeamFiguresTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
