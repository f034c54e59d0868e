// The sample-quality figures on both engines: the tallies of a reception month per group, the
// report's cell texts, and the monthly heterogeneous / mouldy / corrected counts with their
// running sums.

#include "lab_results/SampleQualityFixture.h"

#include "lab_results/records/reports/SampleQuality.h"
#include "lab_results/records/reports/SampleQualityMonthly.h"

using namespace vetra::lab_results;

namespace {

// H, M, C, returned, without, base, without counting every dog.
using Figures = std::array<qint64, 7>;

// Flattens a group into the seven-figure order of Figures, so a whole group compares in one
// EXPECT_EQ and prints every value on failure.
Figures figuresOf(const SampleQualityGroup &g)
{
    return {g.heterogeneous, g.mouldy, g.corrected, g.returned, g.withoutSample, g.base, g.withoutSampleAll};
}

struct MonthCase
{
    const char *code;
    // One Figures per group, indexed like sampleQualityGroup: 0 for the centre, then 1 to 9 for
    // districts 1000 to 9000.
    std::array<Figures, sampleQualityGroupCount> groups;
};

// Value-initialised, so all seven figures are zero.
const Figures zero{};

// Expected tallies per month code; each groups list runs from the centre first to district 9000
// last.
const MonthCase monthCases[] = {
    {"MR",
     {Figures{1, 1, 1, 1, 0, 1, 0}, Figures{2, 1, 0, 1, 1, 4, 2}, zero, zero, zero, zero, zero, zero, zero,
      Figures{0, 1, 0, 0, 0, 1, 0}}},
    // April of district 3000 only (inquiry 13's March sample stays out).
    {"AB", {zero, zero, zero, Figures{1, 0, 0, 0, 0, 1, 0}, zero, zero, zero, zero, zero, zero}},
    // Both sides of a year end: the code carries the month, not the year.
    {"DZ", {zero, zero, Figures{1, 0, 0, 0, 0, 1, 0}, zero, zero, zero, zero, zero, zero, zero}},
    {"JA", {zero, zero, Figures{0, 1, 0, 0, 0, 1, 0}, zero, zero, zero, zero, zero, zero, zero}},
    // Nothing received: every figure 0.
    {"OT", {zero, zero, zero, zero, zero, zero, zero, zero, zero, zero}},
};

class SampleQuality : public vetra::test::SampleQualityDbTest
{
};

TEST_P(SampleQuality, EveryMonthCodeGivesItsGroupsFigures)
{
    for (const MonthCase &c : monthCases) {
        // Each code is read on its own, and the returned monthCode must echo the code exactly as
        // it was given.
        const SampleQualityTallies t = readSampleQuality(db(), kInca, QString::fromLatin1(c.code));
        EXPECT_EQ(t.monthCode, QString::fromLatin1(c.code));
        for (int g = 0; g < sampleQualityGroupCount; ++g)
            EXPECT_EQ(figuresOf(t.groups[g]), c.groups[g]) << c.code << " group " << g;
    }
}

TEST_P(SampleQuality, ALowerCaseMonthCodeSelectsTheSameSamples)
{
    const SampleQualityTallies upper = readSampleQuality(db(), kInca, QStringLiteral("MR"));
    // Only the groups are compared, since monthCode echoes the lower-case text.
    const SampleQualityTallies lower = readSampleQuality(db(), kInca, QStringLiteral("mr"));
    for (int g = 0; g < sampleQualityGroupCount; ++g)
        EXPECT_EQ(figuresOf(lower.groups[g]), figuresOf(upper.groups[g])) << g;
}

TEST(SampleQualityGroups, CentreAndNineDistrictsOnly)
{
    // Only 0 and the round thousands 1000 to 9000 map to a group. The values 10, 11, 1500 and
    // 10000 give -1, meaning no column.
    const std::pair<int, int> cases[] = {{0, 0}, {1000, 1}, {5000, 5}, {9000, 9}, {10, -1}, {11, -1}, {1500, -1}, {10000, -1}};
    for (const auto &[district, group] : cases)
        EXPECT_EQ(sampleQualityGroup(district), group) << district;
    // Names are indexed like the groups, so names.at(g) labels group g.
    const QStringList names = sampleQualityGroupNames();
    ASSERT_EQ(names.size(), sampleQualityGroupCount);
    EXPECT_EQ(names.first(), QStringLiteral("CCZ"));
    EXPECT_EQ(names.at(1), QStringLiteral("NORTE"));
    EXPECT_EQ(names.at(9), QStringLiteral("SUDESTE"));
}

TEST(SampleQualityShare, CountWithItsShareOfTheBase)
{
    const struct
    {
        qint64 count, base;
        const char *text;
    } cases[] = {{3, 24, "3 (12,50%)"}, {0, 0, "0 (0,00%)"}, {2, 0, "2 (200,00%)"}, {1, 3, "1 (33,33%)"},
                 {2, 3, "2 (66,67%)"},  {5, 4, "5 (125,00%)"}, {1234, 1234, "1234 (100,00%)"}};
    for (const auto &c : cases)
        EXPECT_EQ(countWithShare(c.count, c.base), QString::fromUtf8(c.text)) << c.count << "/" << c.base;
    EXPECT_DOUBLE_EQ(sampleQualityShare(1, 4), 25.0);
    // The bare share follows the same rule, so 3 over a zero base is 300.
    EXPECT_DOUBLE_EQ(sampleQualityShare(3, 0), 300.0);
}

TEST_P(SampleQuality, TheReportsCellsCarryCountsSharesTotalsAndTheMonth)
{
    const SampleQualityTallies t = readSampleQuality(db(), kInca, QStringLiteral("MR"));
    // The without-sample row takes its counts from this array, filled here with each group's
    // withoutSampleAll.
    std::array<qint64, sampleQualityGroupCount> without{};
    for (int g = 0; g < sampleQualityGroupCount; ++g)
        without[g] = t.groups[g].withoutSampleAll;
    const QMap<QString, QString> labels =
        sampleQualityLabels(t, without, QStringLiteral("03 - Março"), QStringLiteral("INQUÉRITO 2024"));

    // Keys are a row letter plus the group digit. For group 1, with base 4, H 2 gives 50,00% and M
    // 1 gives 25,00%. The totals sum the bases 1 + 4 + 1 = 6 and H 1 + 2 + 0 = 3, hence 3
    // (50,00%). A qrlS cell with a zero count prints "0 (0,00)" with no percent sign.
    const std::pair<const char *, const char *> expected[] = {
        {"qrlH0", "1 (100,00%)"},  {"qrlM0", "1 (100,00%)"},   {"qrlc0", "1 (100,00%)"}, {"qrlD0", "1 (100,00%)"},
        {"qrlTotal0", "1"},        {"qrlS0", "0 (0,00)"},      {"qrlH1", "2 (50,00%)"},  {"qrlM1", "1 (25,00%)"},
        {"qrlc1", "0 (0,00%)"},    {"qrlD1", "1 (25,00%)"},    {"qrlTotal1", "4"},       {"qrlS1", "2 (50,00%)"},
        {"qrlH5", "0 (0,00%)"},    {"qrlTotal5", "0"},         {"qrlS5", "0 (0,00)"},    {"qrlM9", "1 (100,00%)"},
        {"qrlTotal9", "1"},        {"qrlTotalT", "6"},         {"qrlTotalH", "3 (50,00%)"},
        {"qrlTotalM", "3 (50,00%)"}, {"qrlTotalC", "1 (16,67%)"}, {"qrlTotalD", "2 (33,33%)"},
        {"qrlTotalS", "2 (33,33%)"}, {"qrlPeriodo", " Março / INQUÉRITO 2024"},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(labels.value(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    // Ten cells in each of the six rows, five row totals, qrlTotalT and the period.
    EXPECT_EQ(labels.size(), 6 * 10 + 5 + 1 + 1);
}

TEST_P(SampleQuality, AMonthWithoutReleasedSamplesPrintsZeros)
{
    // OT has no received samples, so every group's base is zero.
    const SampleQualityTallies t = readSampleQuality(db(), kInca, QStringLiteral("OT"));
    const QMap<QString, QString> labels =
        sampleQualityLabels(t, {}, QStringLiteral("10 - Outubro"), QStringLiteral("INQUÉRITO 2024"));
    for (int g = 0; g < sampleQualityGroupCount; ++g) {
        const QString d = QString::number(g);
        for (const char *row : {"qrlH", "qrlM", "qrlc", "qrlD"})
            EXPECT_EQ(labels.value(QLatin1String(row) + d), QStringLiteral("0 (0,00%)")) << row << g;
        EXPECT_EQ(labels.value(QStringLiteral("qrlTotal") + d), QStringLiteral("0"));
        // The zero without-sample cell keeps its shorter form, with no percent sign.
        EXPECT_EQ(labels.value(QStringLiteral("qrlS") + d), QStringLiteral("0 (0,00)"));
    }
    EXPECT_EQ(labels.value(QStringLiteral("qrlTotalT")), QStringLiteral("0"));
    for (const char *total : {"qrlTotalH", "qrlTotalM", "qrlTotalC", "qrlTotalD"})
        EXPECT_EQ(labels.value(QLatin1String(total)), QStringLiteral("0 (0,00%)")) << total;
    EXPECT_EQ(labels.value(QStringLiteral("qrlTotalS")), QStringLiteral("0 (0,00)"));
    // The "10 - " prefix is dropped from the month text, leaving a leading space.
    EXPECT_EQ(labels.value(QStringLiteral("qrlPeriodo")), QStringLiteral(" Outubro / INQUÉRITO 2024"));
}

TEST(MonthlyQualityTexts, MonthLabelsAndPercentages)
{
    EXPECT_EQ(monthlyQualityLabel(1, 2024), QStringLiteral("Janeiro/2024"));
    EXPECT_EQ(monthlyQualityLabel(3, 2024), QStringLiteral("Março/2024"));
    // The September label is expected in the report's own spelling.
    EXPECT_EQ(monthlyQualityLabel(9, 2025), QStringLiteral("Setenbro/2025"));
    EXPECT_EQ(monthlyQualityLabel(12, 2024), QStringLiteral("Dezembro/2024"));
    // A month outside 1 to 12 leaves only the year.
    EXPECT_EQ(monthlyQualityLabel(13, 2024), QStringLiteral("2024"));
    EXPECT_EQ(monthlyQualityPercent(1, 3), QStringLiteral("33,33%"));
    EXPECT_EQ(monthlyQualityPercent(0, 0), QStringLiteral("0,00%"));
    // Unlike countWithShare, a zero base here gives 0,00% whatever the count.
    EXPECT_EQ(monthlyQualityPercent(5, 0), QStringLiteral("0,00%"));
}

// Total, H, M, C.
using Counts = std::array<qint64, 4>;

// Flattens into the Counts order: total, H, M, C.
Counts qualityCountsOf(const MonthlyQualityCounts &c)
{
    return {c.total, c.heterogeneous, c.mouldy, c.corrected};
}

TEST_P(SampleQuality, MonthlyCountsPerDistrictAndQuotaMonthWithRunningSums)
{
    const MonthlyQualitySheet sheet = readMonthlyQuality(db(), kInca, 2024);
    EXPECT_EQ(sheet.year, 2024);
    // printedAt must hold a valid timestamp.
    EXPECT_TRUE(sheet.printedAt.isValid());

    // Every catalogue row but the centre, the laboratory's and the central level's included.
    QList<int> codes;
    for (const MonthlyQualityDistrict &d : sheet.districts)
        codes << d.code;
    // Districts follow code order; 0 is absent, while 10 and 11 are listed.
    EXPECT_EQ(codes, (QList<int>{10, 11, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}));

    // The four lines follow the quota months in this order, not calendar order.
    const QStringList labels{QStringLiteral("Março/2024"), QStringLiteral("Abril/2024"), QStringLiteral("Dezembro/2024"),
                             QStringLiteral("Janeiro/2024")};
    const struct
    {
        int district;
        std::array<Counts, 4> lines;
        // accumulated is the sum of the four lines: for 1000 the total is 5 + 1 = 6 and H is 1 + 1
        // = 2.
        Counts accumulated;
    } cases[] = {
        // 01/03 00:00 and 31/03 23:59 in March with inquiry 13's dog; "S/ RACA" left out; 01/04 in April.
        {1000, {Counts{5, 1, 1, 1}, Counts{1, 1, 0, 0}, Counts{}, Counts{}}, Counts{6, 2, 1, 1}},
        // 31/12 in December, 01/01/2025 in no month of 2024; "HM" is neither H nor M.
        {2000, {Counts{}, Counts{}, Counts{1, 1, 0, 0}, Counts{1, 0, 0, 0}}, Counts{2, 1, 0, 0}},
        {3000, {Counts{}, Counts{}, Counts{}, Counts{}}, Counts{}},
        {10, {Counts{}, Counts{}, Counts{}, Counts{}}, Counts{}},
    };
    for (const auto &c : cases) {
        // Districts are looked up by code rather than by position.
        const auto it = std::find_if(sheet.districts.cbegin(), sheet.districts.cend(),
                                     [&](const MonthlyQualityDistrict &d) { return d.code == c.district; });
        ASSERT_NE(it, sheet.districts.cend()) << c.district;
        // Every district gets all four lines, even one without samples such as 3000 or 10.
        ASSERT_EQ(it->lines.size(), 4) << c.district;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(it->lines.at(i).label, labels.at(i)) << c.district;
            EXPECT_EQ(qualityCountsOf(it->lines.at(i).counts), c.lines[i]) << c.district << " line " << i;
        }
        EXPECT_EQ(qualityCountsOf(it->accumulated), c.accumulated) << c.district;
    }
    // Index 2 is district 1000 because 10 and 11 come before it.
    EXPECT_EQ(sheet.districts.at(2).descricao, QStringLiteral("1000 - D. S. NORTE"));
}

TEST_P(SampleQuality, TheNextYearTakesTheSamplesAfterTheYearEnd)
{
    // For 2025 the same quota months are taken in 2025.
    const MonthlyQualitySheet sheet = readMonthlyQuality(db(), kInca, 2025);
    const auto it = std::find_if(sheet.districts.cbegin(), sheet.districts.cend(),
                                 [](const MonthlyQualityDistrict &d) { return d.code == 2000; });
    ASSERT_NE(it, sheet.districts.cend());
    ASSERT_EQ(it->lines.size(), 4);
    EXPECT_EQ(it->lines.at(3).label, QStringLiteral("Janeiro/2025"));
    // This January takes the 01/01/2025 sample that the 2024 sheet left out, counted as M.
    EXPECT_EQ(qualityCountsOf(it->lines.at(3).counts), (Counts{1, 0, 1, 0}));
    // December 2025 has nothing for district 2000; its 31/12 sample belongs to the 2024 sheet.
    EXPECT_EQ(qualityCountsOf(it->lines.at(2).counts), Counts{});
    EXPECT_EQ(qualityCountsOf(it->accumulated), (Counts{1, 0, 1, 0}));
}

TEST_P(SampleQuality, AnInquiryWithoutQuotaRowsListsTheDistrictsWithZeroSums)
{
    // Without quota rows no month line exists, yet all eleven districts stay listed with zero
    // sums.
    vetra::test::execSql(db(), QStringLiteral("delete from zk740047 where numinca = 12"));
    const MonthlyQualitySheet sheet = readMonthlyQuality(db(), kInca, 2024);
    ASSERT_EQ(sheet.districts.size(), 11);
    for (const MonthlyQualityDistrict &d : sheet.districts) {
        EXPECT_TRUE(d.lines.isEmpty()) << d.code;
        EXPECT_EQ(qualityCountsOf(d.accumulated), Counts{}) << d.code;
    }
}

// The SampleQuality cases run on each engine.
INSTANTIATE_TEST_SUITE_P(Engines, SampleQuality, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
