// The monthly controls' figures over a small fixture, on both engines: RCI-15 per month and
// district with the column precedence, totals, quotas, the samples that never reached the
// laboratory (half-open months of the reference year) and the unfit note; ZK74102 with packages,
// pending and the result columns; the dialog's month items.

#include "lab_results/MonthlyFixture.h"

#include "lab_results/records/reports/MonthlyReports.h"

using vetra::lab_results::Rci15Counts;
using vetra::lab_results::Rci15Month;
using vetra::lab_results::Zk74102Counts;
using vetra::lab_results::Zk74102Month;

using vetra::test::execSql;

namespace {

class MonthlyReports : public vetra::test::MonthlyDbTest
{
};

const Rci15Month *monthOf(const QList<Rci15Month> &months, int month)
{
    for (const Rci15Month &m : months)
        if (m.month == month)
            return &m;
    return nullptr;
}

Rci15Counts countsOf(const Rci15Month &month, int district)
{
    for (const auto &line : month.lines)
        if (line.district == district)
            return line.counts;
    ADD_FAILURE() << "no line for district " << district;
    return {};
}

// naoReagente, reagente, indeterminado, monitorar, ai, devolucao, semAmostra, semResultado, cota
Rci15Counts rci(qint64 nr, qint64 re, qint64 in, qint64 mo, qint64 ai, qint64 dev, qint64 semAmostra, qint64 semResultado,
                qint64 cota)
{
    return {nr, re, in, mo, ai, dev, semAmostra, semResultado, cota};
}

TEST_P(MonthlyReports, Rci15FiguresPerMonthAndDistrict)
{
    const QList<Rci15Month> months = vetra::lab_results::readRci15(db(), kInca);
    // Quota months by number; "2" has nothing but its quotas.
    ASSERT_EQ(months.size(), 3);
    EXPECT_EQ(months.at(0).month, 1);
    EXPECT_EQ(months.at(1).month, 2);
    EXPECT_EQ(months.at(2).month, 12);
    EXPECT_EQ(months.at(2).monthName, QStringLiteral("Dezembro"));

    struct Case
    {
        int month;
        int district;
        Rci15Counts expected;
        qint64 analisada;
        qint64 recebida;
    };
    const Case cases[] = {
        // A1 NR, A2 PO and A3 RE reagent, A4 AI; A5 not released; A6 returned before its IN; A7 and
        // B1 typed without sample before their results; A8 (no result) and A9 (SA) in no column.
        {12, 1000, rci(1, 2, 0, 0, 1, 1, 2, 1, 10), 4, 5},
        {12, 0, rci(0, 1, 0, 0, 0, 0, 0, 0, 5), 1, 1},
        {12, 2000, rci(0, 0, 0, 0, 0, 0, 0, 0, 20), 0, 0},
        {1, 2000, rci(1, 0, 0, 0, 0, 0, 0, 1, 0), 1, 2},
        {1, 1000, rci(0, 0, 0, 0, 0, 0, 0, 0, 7), 0, 0},
        {2, 1000, rci(0, 0, 0, 0, 0, 0, 0, 0, 0), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "month " << c.month << " district " << c.district);
        const Rci15Month *month = monthOf(months, c.month);
        ASSERT_NE(month, nullptr);
        const Rci15Counts got = countsOf(*month, c.district);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(got.analisada(), c.analisada);
        EXPECT_EQ(got.recebida(), c.recebida);
    }
}

TEST_P(MonthlyReports, Rci15ListsTheQuotaUnitsWithTheirShortNames)
{
    const QList<Rci15Month> months = vetra::lab_results::readRci15(db(), kInca, 12);
    ASSERT_EQ(months.size(), 1);
    QStringList names;
    for (const auto &line : months.first().lines)
        names << QString::number(line.district) + QLatin1Char('=') + line.name;
    // The laboratory (and its sample K1) and the central level are not listed.
    EXPECT_EQ(names, (QStringList{"0=CCZ", "1000=NORTE", "2000=SUL", "3000=LESTE", "4000=OESTE", "5000=CENTRO",
                                  "6000=NOROESTE", "7000=NORDESTE", "8000=SUDOESTE", "9000=SUDESTE"}));
}

TEST_P(MonthlyReports, Rci15TotalsAddTheDistrictsAndTheWholeQuotaRow)
{
    const QList<Rci15Month> months = vetra::lab_results::readRci15(db(), kInca, 12);
    ASSERT_EQ(months.size(), 1);
    const Rci15Month &dec = months.first();
    EXPECT_EQ(dec.total, rci(1, 3, 0, 0, 1, 1, 2, 1, 35));
    EXPECT_EQ(dec.total.analisada(), 5);
    EXPECT_EQ(dec.total.recebida(), 6);
}

TEST_P(MonthlyReports, Rci15NotArrivedAndUnfitNotePerMonth)
{
    const QList<Rci15Month> months = vetra::lab_results::readRci15(db(), kInca);
    ASSERT_EQ(months.size(), 3);
    // December 2025 takes the bulletin of 31/12 23:30, not the one of 02/01/2026 nor of 12/2024.
    EXPECT_EQ(monthOf(months, 12)->notArrived, QStringLiteral(" NORTE(2)"));
    EXPECT_EQ(monthOf(months, 1)->notArrived, QStringLiteral(" CCZ(1)"));
    EXPECT_EQ(monthOf(months, 2)->notArrived, QStringLiteral("Sem registro"));

    // A4 and B1: every released "AI", typed without sample or not.
    EXPECT_EQ(monthOf(months, 12)->unfit, 2);
    EXPECT_EQ(monthOf(months, 12)->unfitNote,
              QStringLiteral("OBS: 2 amostra(s) não eluíram durante o exame e por isso não tiveram resultados e foram "
                             "consideradas impróprias."));
    EXPECT_EQ(monthOf(months, 1)->unfitNote,
              QStringLiteral("OBS: Todas as amostras eluíram durante o exame, ou seja não ouve amostra imprópria."));
}

TEST_P(MonthlyReports, Rci15OneChosenMonthAndAMonthWithoutQuotaRow)
{
    EXPECT_EQ(vetra::lab_results::readRci15(db(), kInca, 1).size(), 1);
    EXPECT_TRUE(vetra::lab_results::readRci15(db(), kInca, 3).isEmpty());
    EXPECT_TRUE(vetra::lab_results::readRci15(db(), 99).isEmpty());
}

TEST_P(MonthlyReports, MonthItemsInTheTextOrderOfTheQuotaMonths)
{
    EXPECT_EQ(vetra::lab_results::rci15MonthItems(db(), kInca),
              (QStringList{"Todos", "1 - Janeiro", "12 - Dezembro", "2 - Fevereiro"}));
    EXPECT_EQ(vetra::lab_results::rci15MonthItems(db(), 13), QStringList{"Todos"});
}

// ---- ZK74102 ----

Zk74102Counts zk(qint64 pacotes, qint64 ai, qint64 in, qint64 mo, qint64 nr, qint64 re, qint64 sa, qint64 pendente,
                 qint64 devolvidas)
{
    return {pacotes, ai, in, mo, nr, re, sa, pendente, devolvidas};
}

TEST_P(MonthlyReports, Zk74102FiguresPerMonthAndDistrict)
{
    const QList<Zk74102Month> months = vetra::lab_results::readZk74102(db(), kInca);
    ASSERT_EQ(months.size(), 3);
    EXPECT_EQ(months.at(0).heading, QStringLiteral("Janeiro / 2025"));
    EXPECT_EQ(months.at(1).heading, QStringLiteral("Fevereiro / 2025"));
    EXPECT_EQ(months.at(2).heading, QStringLiteral("Dezembro / 2025"));

    const auto countsOf = [](const Zk74102Month &month, int district) {
        for (const auto &line : month.lines)
            if (line.district == district)
                return line.counts;
        ADD_FAILURE() << "no line for district " << district;
        return Zk74102Counts{};
    };
    struct Case
    {
        int index;
        int district;
        Zk74102Counts expected;
        qint64 analisada;
        qint64 total;
    };
    const Case cases[] = {
        // Two codes; the returned and the typed-without-sample samples by their results; RE with
        // PO; A8 released without result in "Devolvidas"; A5 pending.
        {2, 1000, zk(2, 2, 1, 1, 1, 2, 1, 1, 1), 8, 9},
        {2, 0, zk(1, 0, 0, 0, 0, 1, 0, 0, 0), 1, 1},
        {2, 2000, zk(0, 0, 0, 0, 0, 0, 0, 0, 0), 0, 0},
        {0, 2000, zk(1, 0, 0, 0, 1, 0, 0, 1, 0), 1, 2},
        {1, 1000, zk(0, 0, 0, 0, 0, 0, 0, 0, 0), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "month row " << c.index << " district " << c.district);
        const Zk74102Counts got = countsOf(months.at(c.index), c.district);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(got.analisada(), c.analisada);
        EXPECT_EQ(got.total(), c.total);
    }
    EXPECT_EQ(months.at(2).total, zk(3, 2, 1, 1, 1, 3, 1, 1, 1));
    EXPECT_EQ(months.at(2).lines.size(), 10);
}

TEST_P(MonthlyReports, Zk74102QuotaRowOutsideTheMonthsShowsZeros)
{
    execSql(db(), QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno) values (9, 12, '13', 2025)"));
    const QList<Zk74102Month> months = vetra::lab_results::readZk74102(db(), kInca);
    ASSERT_EQ(months.size(), 4);
    const auto odd = std::find_if(months.cbegin(), months.cend(), [](const Zk74102Month &m) { return m.heading.isEmpty(); });
    ASSERT_NE(odd, months.cend());
    EXPECT_EQ(odd->total, Zk74102Counts{});
}

INSTANTIATE_TEST_SUITE_P(Engines, MonthlyReports, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
