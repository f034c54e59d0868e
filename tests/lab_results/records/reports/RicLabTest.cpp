// The canine-inquiry statistics' rows over the monthly fixture, on both engines: the year of the
// inquiries, the month of the laboratory code, the district, released-only area figures and the
// census-only prevalence.

#include "lab_results/MonthlyFixture.h"

#include "lab_results/records/reports/RicLab.h"

using vetra::lab_results::RicChoice;
using vetra::lab_results::RicCounts;

using vetra::test::execSql;

namespace {

// Reuses the monthly fixture's data and database as they are; it adds no members.
class RicLab : public vetra::test::MonthlyDbTest
{
};

// recebidas, analisadas, indeterminado, impropria, monitorado, naoReagente, reagente, devolvida
RicCounts ric(qint64 rec, qint64 an, qint64 in, qint64 ai, qint64 mo, qint64 nr, qint64 re, qint64 dev)
{
    // The arguments follow the field order given in the comment above, which is the
    // brace-initialisation order of RicCounts.
    return {rec, an, in, ai, mo, nr, re, dev};
}

TEST_P(RicLab, YearsComeFromTheInquiries)
{
    // Years come back as text in ascending order: 2024 from inquiry 13, 2025 from inquiry 12.
    EXPECT_EQ(vetra::lab_results::ricYears(db()), (QStringList{"2024", "2025"}));
}

TEST_P(RicLab, MonthlyRowsByChoice)
{
    struct Case
    {
        const char *what;
        // RicChoice is {district, year, month}. In these cases a 0 for district or month applies
        // no filter on it.
        RicChoice choice;
        QStringList months;
        QList<RicCounts> counts;
    };
    const Case cases[] = {
        // December: inquiry 12's samples of every district, the laboratory's K1 too; A5 (not
        // released) counts in its result but not in Analisadas; C2 likewise in January.
        {"all of 2025",
         {0, QStringLiteral("2025"), 0},
         {"2025/1/Janeiro", "2025/12/Dezembro"},
         {ric(2, 1, 0, 0, 0, 1, 1, 0), ric(12, 11, 1, 2, 1, 3, 3, 1)}},
        {"2024 is inquiry 13", {0, QStringLiteral("2024"), 0}, {"2024/12/Dezembro"}, {ric(1, 1, 0, 0, 0, 1, 0, 0)}},
        {"district 2000", {2000, QStringLiteral("2025"), 0}, {"2025/1/Janeiro"}, {ric(2, 1, 0, 0, 0, 1, 1, 0)}},
        {"district 1000 in December",
         {1000, QStringLiteral("2025"), 12},
         {"2025/12/Dezembro"},
         {ric(10, 9, 1, 2, 1, 2, 2, 1)}},
        {"February has no sample", {0, QStringLiteral("2025"), 2}, {}, {}},
        {"a year without inquiry", {0, QStringLiteral("2015"), 0}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = vetra::lab_results::readRic003(db(), c.choice);
        QStringList months;
        QList<RicCounts> counts;
        for (const auto &row : rows) {
            // Each row is flattened to year/month number/month name, so order and labels are
            // compared together.
            months << QStringLiteral("%1/%2/%3").arg(row.ano).arg(row.numeroMes).arg(row.nomeMes);
            counts << row.counts;
        }
        EXPECT_EQ(months, c.months);
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_P(RicLab, FebruaryKeepsTheReportsOwnSpelling)
{
    // Giving bulletin 3 the code 2FV1 moves its samples into February, because the month is read
    // from the laboratory code.
    execSql(db(), QStringLiteral("update zk740041 set codlab = '2FV1' where numinca = 12 and numboletim = 3"));
    const auto rows = vetra::lab_results::readRic003(db(), {0, QStringLiteral("2025"), 2});
    ASSERT_EQ(rows.size(), 1);
    // The expected text is the report's own spelling, not the calendar name.
    EXPECT_EQ(rows.first().nomeMes, QStringLiteral("Feverreiro"));
    EXPECT_EQ(rows.first().counts.recebidas, 2);
}

TEST_P(RicLab, PerDistrictAppliesTheChoicesAndLeavesTheLaboratoryOut)
{
    const auto rows = vetra::lab_results::readRic004(db(), {0, QStringLiteral("2025"), 0});
    QStringList names;
    for (const auto &row : rows)
        names << row.distrito;
    // Rows follow district code. The laboratory is absent even though its K1 counts in the
    // December figures.
    EXPECT_EQ(names, (QStringList{"0000 - CCZ", "1000 - D. S. NORTE", "2000 - D. S. SUL"}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).counts, ric(1, 1, 0, 0, 0, 0, 1, 0));
    EXPECT_EQ(rows.at(1).counts, ric(10, 9, 1, 2, 1, 2, 2, 1));
    // positividade is reagente times 100 over analisadas: 2 * 100 / 9 for district 1000.
    EXPECT_DOUBLE_EQ(rows.at(1).positividade(), 200.0 / 9.0);
    EXPECT_EQ(rows.at(2).counts, ric(2, 1, 0, 0, 0, 1, 1, 0));

    const auto january = vetra::lab_results::readRic004(db(), {0, QStringLiteral("2025"), 1});
    ASSERT_EQ(january.size(), 1);
    // January holds only district 2000's samples, so a single row comes back.
    EXPECT_EQ(january.first().distrito, QStringLiteral("2000 - D. S. SUL"));
    // A district with no samples gives an empty list, while district 1000 in 2024 gives its one
    // row.
    EXPECT_TRUE(vetra::lab_results::readRic004(db(), {3000, QStringLiteral("2025"), 0}).isEmpty());
    EXPECT_EQ(vetra::lab_results::readRic004(db(), {1000, QStringLiteral("2024"), 0}).size(), 1);
}

TEST_P(RicLab, AreaRowsCountReleasedSamplesOnly)
{
    struct Case
    {
        const char *what;
        RicChoice choice;
        bool census;
        QStringList rows; // district/year/area: RE of Total
    };
    const Case cases[] = {
        // A5 not released and A8 without result count nowhere; area 102 (B1 AI) shows RE 0; the
        // centre (district 0) and the laboratory (no area) are left out.
        {"every category",
         {0, QStringLiteral("2025"), 0},
         false,
         {"1000 - D. S. NORTE/2025/101: 2 of 7", "1000 - D. S. NORTE/2025/102: 0 of 1", "2000 - D. S. SUL/2025/201: 0 of 1"}},
        {"census only",
         {0, QStringLiteral("2025"), 0},
         true,
         {"1000 - D. S. NORTE/2025/101: 2 of 7", "2000 - D. S. SUL/2025/201: 0 of 1"}},
        {"January", {0, QStringLiteral("2025"), 1}, false, {"2000 - D. S. SUL/2025/201: 0 of 1"}},
        {"district 1000",
         {1000, QStringLiteral("2025"), 0},
         false,
         {"1000 - D. S. NORTE/2025/101: 2 of 7", "1000 - D. S. NORTE/2025/102: 0 of 1"}},
        {"2024", {0, QStringLiteral("2024"), 12}, true, {"1000 - D. S. NORTE/2024/101: 0 of 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList rows;
        for (const auto &row : vetra::lab_results::readRic005(db(), c.choice, c.census))
            rows << QStringLiteral("%1/%2/%3: %4 of %5").arg(row.distrito, row.ano).arg(row.area).arg(row.reagentes).arg(row.total);
        EXPECT_EQ(rows, c.rows);
    }
    // ricRatio is a percentage: 2 of 7 gives 200/7. A zero denominator yields 0 instead of
    // dividing.
    EXPECT_DOUBLE_EQ(vetra::lab_results::ricRatio(2, 7), 200.0 / 7.0);
    EXPECT_DOUBLE_EQ(vetra::lab_results::ricRatio(0, 0), 0.0);
}

// The RicLab cases run on each engine.
INSTANTIATE_TEST_SUITE_P(Engines, RicLab, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
