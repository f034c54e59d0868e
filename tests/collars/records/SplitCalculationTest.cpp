// The split of large collars worked out both ways, and the district's indices as stored.

#include "support/CollarsTestFixture.h"
#include "support/StaffFixture.h"

#include "collars/records/SplitCalculation.h"

#include <gtest/gtest.h>

using namespace vetra::collars;

namespace {

TEST(SplitCalculation, ForwardCutsByTheIndicesAndKeepsTheLeftoverLarge)
{
    struct Case
    {
        SplitIndices indices;
        double quantity;
        Collars cut;
        Collars ready;
    };
    const Case cases[] = {
        // 1000 collars need 250 + 200 + 200 = 650 large ones; 46 medium drop to 45; 2 left over.
        {{0.5, 0.3, 0.2}, 100, {38, 30, 32}, {76, 45, 32}},
        // The deployed indices: 200 + 200 + 300 = 700.
        {{0.4, 0.3, 0.3}, 100, {28, 28, 44}, {56, 42, 44}},
        {{0.5, 0.3, 0.2}, 0, {0, 0, 0}, {0, 0, 0}},
        // Only small collars: every large collar is cut in two.
        {{1, 0, 0}, 7, {7, 0, 0}, {14, 0, 0}},
        // Only medium: 4 of 5 large collars give 6 medium ones; the one left over stays large.
        {{0, 1, 0}, 5, {0, 4, 1}, {0, 6, 1}},
        // A fraction of a collar is dropped.
        {{0.5, 0.3, 0.2}, 100.7, {38, 30, 32}, {76, 45, 32}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        const std::optional<SplitPlan> plan = planSplit(c.quantity, c.indices);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->cut, c.cut);
        EXPECT_EQ(plan->ready, c.ready);
    }
    EXPECT_FALSE(planSplit(100, SplitIndices{}).has_value());
}

TEST(SplitCalculation, ReverseNeedsHalfTheSmallAndTwoThirdsOfTheMedium)
{
    const ReverseSplit ok = planFromReady({10, 9, 5});
    ASSERT_TRUE(ok.plan.has_value());
    EXPECT_EQ(ok.plan->cut, (Collars{5, 6, 5}));
    EXPECT_EQ(ok.plan->taken(), 16);
    EXPECT_EQ(ok.plan->ready, (Collars{10, 9, 5}));

    const ReverseSplit odd = planFromReady({3, 9, 0});
    EXPECT_FALSE(odd.plan.has_value());
    EXPECT_TRUE(odd.smallNotMultiple);
    EXPECT_FALSE(odd.mediumNotMultiple);

    const ReverseSplit four = planFromReady({2, 4, 0});
    EXPECT_FALSE(four.plan.has_value());
    EXPECT_FALSE(four.smallNotMultiple);
    EXPECT_TRUE(four.mediumNotMultiple);
}

TEST(SplitCalculation, IndicesAreReadWithTheDecimalCommaAndTotalledWithinATolerance)
{
    EXPECT_EQ(indexValue(QStringLiteral("0,5")), 0.5);
    EXPECT_EQ(indexValue(QStringLiteral(" 1 ")), 1.0);
    EXPECT_FALSE(indexValue(QStringLiteral("")).has_value());
    EXPECT_FALSE(indexValue(QStringLiteral("abc")).has_value());

    EXPECT_EQ(indexTotal(0.1, 0.2, 0.7), QStringLiteral("1"));
    EXPECT_EQ(indexTotal(0.5, 0.3, 0.2), QStringLiteral("1"));
    EXPECT_EQ(indexTotal(0.3, 0.3, 0.3), QStringLiteral("0,9"));
    EXPECT_EQ(indexTotal(0.5, 0.5, 0.25), QStringLiteral("1,25"));
}

class SplitIndicesStored : public vetra::test::DbTest
{
};

TEST_P(SplitIndicesStored, OnlyTheDistrictsOwnNamesAreReadAndWritten)
{
    // District 0's names are a suffix of district 1000's ... and of 2000's: an exact name only.
    EXPECT_EQ(readSplitIndices(db(), 0).small, 0.4);
    saveSplitIndices(db(), 2000, QStringLiteral("0,5"), QStringLiteral("0,3"), QStringLiteral("0,2"));
    const SplitIndices read = readSplitIndices(db(), 2000);
    EXPECT_EQ(read.small, 0.5);
    EXPECT_EQ(read.medium, 0.3);
    EXPECT_EQ(read.large, 0.2);
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select valor_parametro from Parametro where nome_parametro = 'indiceColeiraPequena2000'")),
              QVariant(QStringLiteral("0,5")));
    EXPECT_EQ(readSplitIndices(db(), 0).small, 0.4);
    EXPECT_EQ(readSplitIndices(db(), 1000).small, 0.4);

    // A district without rows: nothing is created and the indices read 0.
    saveSplitIndices(db(), 4321, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from Parametro where nome_parametro like '%4321'")).toInt(), 0);
    EXPECT_EQ(readSplitIndices(db(), 4321).small, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SplitIndicesStored, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
