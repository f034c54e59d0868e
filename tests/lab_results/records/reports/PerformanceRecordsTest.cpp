// The performance charts' figures over samples across districts, months and a year end, on both
// engines: the quota row each chart reads, the counts per group in chart order with zeros for
// groups without samples, and the report lines of the district catalogue.

#include "lab_results/PerformanceFixture.h"

#include "lab_results/records/reports/Performance.h"

#include <QMap>

using namespace vetra::lab_results;
using vetra::lab_intake::QuotaMonth;

namespace {

// Chart order: 1000 ... 9000, then the centre (0).
GroupFigures groups(const QMap<int, qint64> &byDistrict)
{
    GroupFigures figures(performanceGroupCount, 0);
    for (auto it = byDistrict.cbegin(); it != byDistrict.cend(); ++it)
        figures[it.key() == 0 ? 9 : it.key() / 1000 - 1] = it.value();
    return figures;
}

const GroupFigures decemberQuotas{10, 20, 30, 40, 50, 60, 70, 80, 90, 5};
const GroupFigures noFigures(performanceGroupCount, 0);

using PerformanceRecords = vetra::test::PerformanceDbTest;

TEST_P(PerformanceRecords, EachChartCountsItsGroupsInOneMonth)
{
    struct Case
    {
        const char *name;
        std::function<PerformanceFigures()> figures;
        bool quotaFound;
        QVariant codigoCota;
        QuotaMonth month;
        GroupFigures quotas;
        GroupFigures first;
        GroupFigures second;
    };
    const QVariant inquiry = QStringLiteral("12");
    const Case cases[] = {
        // Typed by the sample's own date in the half-open December of the inquiry's year (the
        // 23:59:30 one counts, January's and 2024's do not); received under row 1 whatever the dates.
        {"inquiry district December", [&] { return inquiryDistrictPerformance(db(), inquiry, 12); }, true, 1,
         {2025, 12}, decemberQuotas, groups({{1000, 2}, {0, 1}}), groups({{1000, 3}, {3000, 1}})},
        {"inquiry laboratory December", [&] { return inquiryLaboratoryPerformance(db(), inquiry, 12); }, true, 1,
         {2025, 12}, decemberQuotas, groups({{1000, 3}, {3000, 1}}), groups({{1000, 2}, {3000, 1}})},
        // The inquiry's year is 2025: its January row of 2026 is not its January.
        {"inquiry district January", [&] { return inquiryDistrictPerformance(db(), inquiry, 1); }, false, {}, {},
         noFigures, noFigures, noFigures},
        {"inquiry laboratory January", [&] { return inquiryLaboratoryPerformance(db(), inquiry, 1); }, false, {}, {},
         noFigures, noFigures, noFigures},
        // Any inquiry: inquiry 13's December sample counts; sent needs a protocol.
        {"month districts December 2025", [&] { return monthDistrictPerformance(db(), {2025, 12}); }, true, 1,
         {2025, 12}, decemberQuotas, groups({{1000, 3}, {0, 1}}), groups({{1000, 4}})},
        {"month districts January 2026", [&] { return monthDistrictPerformance(db(), {2026, 1}); }, true, 2,
         {2026, 1}, GroupFigures(performanceGroupCount, 1), groups({{1000, 1}}), groups({{3000, 1}})},
        {"month districts December 2024", [&] { return monthDistrictPerformance(db(), {2024, 12}); }, false, {},
         {2024, 12}, noFigures, groups({{2000, 1}}), groups({{2000, 1}})},
        {"month laboratory December 2025", [&] { return monthLaboratoryPerformance(db(), {2025, 12}); }, true, 1,
         {2025, 12}, decemberQuotas, groups({{1000, 4}}), groups({{1000, 3}})},
        // The report's analysed: typed in the month and released, whenever delivered.
        {"laboratory report December 2025", [&] { return monthLaboratoryReportPerformance(db(), {2025, 12}); }, true,
         1, {2025, 12}, decemberQuotas, groups({{1000, 4}}), groups({{1000, 2}})},
        {"laboratory report January 2026", [&] { return monthLaboratoryReportPerformance(db(), {2026, 1}); }, true,
         2, {2026, 1}, GroupFigures(performanceGroupCount, 1), groups({{3000, 1}}), groups({{1000, 1}})},
        {"nothing in March 2026", [&] { return monthLaboratoryPerformance(db(), {2026, 3}); }, false, {}, {2026, 3},
         noFigures, noFigures, noFigures},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PerformanceFigures figures = c.figures();
        EXPECT_EQ(figures.quota.found, c.quotaFound);
        EXPECT_EQ(figures.quota.codigoCota.toInt(), c.codigoCota.toInt());
        EXPECT_EQ(figures.quota.month, c.month);
        EXPECT_EQ(figures.quota.quotas, c.quotas);
        EXPECT_EQ(figures.first, c.first);
        EXPECT_EQ(figures.second, c.second);
    }
}

TEST_P(PerformanceRecords, TheReportLinesFollowTheCatalogueWithEmptyCellsBesideTheGroups)
{
    const QList<PerformanceLine> lines = performanceLines(db(), monthDistrictPerformance(db(), {2025, 12}));
    QStringList seen;
    for (const PerformanceLine &line : lines) {
        QStringList cells{line.descricao};
        for (const QVariant &v : {line.first, line.second, line.quota})
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        seen << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("0000 - CCZ|1|0|5"),
                        QStringLiteral("0000 - KOLVA|-|-|-"),
                        QStringLiteral("11 - Nível Central - BAXEL|-|-|-"),
                        QStringLiteral("1000 - D. S. NORTE|3|4|10"),
                        QStringLiteral("2000 - D. S. SUL|0|0|20"),
                        QStringLiteral("3000 - D. S. LESTE|0|0|30"),
                        QStringLiteral("4000 - D. S. OESTE|0|0|40"),
                        QStringLiteral("5000 - D. S. CENTRO|0|0|50"),
                        QStringLiteral("6000 - D. S. NOROESTE|0|0|60"),
                        QStringLiteral("7000 - D. S. NORDESTE|0|0|70"),
                        QStringLiteral("8000 - D. S. SUDOESTE|0|0|80"),
                        QStringLiteral("9000 - D. S. SUDESTE|0|0|90"),
                    }));
}

INSTANTIATE_TEST_SUITE_P(Engines, PerformanceRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
