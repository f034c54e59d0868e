// The seven production counts and the statistics table, on both engines.

#include "larval/LarvalCampaignData.h"
#include "support/TestDatabase.h"

#include "larval/records/reports/ProductionStatistics.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using vetra::larval::ProductionRow;
using vetra::larval::ProductionSelection;
using vetra::larval::ProductionStatistics;

// A database seeded with registers, two March surveys and a treatment, plus bulletins that no
// selection below should count.
class ProductionStatisticsTest : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Registers come first, because the surveys and treatment seeded after them refer to them.
        vetra::test::seedLarvalRegisters(db());
        // Two surveys whose bulletins share numbers, and a treatment, all in March 2026.
        vetra::test::seedSurvey(db(), 3, 4, 3);
        vetra::test::seedSurvey(db(), 4, 2, 2);
        vetra::test::seedTreatment(db(), 6, 3, 3, 2);
        // Never counted: a bulletin of the central level, and one of April.
        vetra::test::execSql(db(), QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, dtreaati) values (3, 20, 0, :d)"),
                             {{QStringLiteral("d"), QDate(2026, 3, 5)}});
        // A "PE" place on the central-level bulletin, which the PE-only cases would pick up if
        // district 0 were inside their range. Every case starts at district 1000 or above.
        vetra::test::execSql(db(), QStringLiteral("insert into zk740003 (nridepes, nrideati, nrideamo, tpuniamo) values (3, 20, 1, 'PE')"));
        // This bulletin is worked on 10/04, after every case's period.
        vetra::test::execSql(db(), QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, dtreaati) values (3, 21, 2000, :d)"),
                             {{QStringLiteral("d"), QDate(2026, 4, 10)}});
        vetra::test::execSql(db(), QStringLiteral("insert into zk740011 (nridetra, nrideatt, nridedis, dtreaatt) values (6, 20, 0, :d)"),
                             {{QStringLiteral("d"), QDate(2026, 3, 6)}});
    }

    // Takes each count by index from 0 to countCount - 1, so the expected lists are in index
    // order.
    QList<qint64> counts(const ProductionSelection &selection)
    {
        QList<qint64> all;
        for (int i = 0; i < ProductionStatistics::countCount; ++i)
            all << ProductionStatistics::count(db(), i, selection);
        return all;
    }
};

// One selection: a whole-day period, an inclusive district range, and whether to count only PE
// units.
struct Case
{
    const char *name;
    QDate start;
    QDate end;
    int firstDistrict;
    int lastDistrict;
    bool pe;
    QList<qint64> expected;
};

TEST_P(ProductionStatisticsTest, CountsPerPeriodDistrictAndUnitType)
{
    const QDate march1(2026, 3, 1), march5(2026, 3, 5), march31(2026, 3, 31);
    // The last case shows that a period whose start is after its end selects nothing rather than
    // being swapped.
    const Case cases[] = {
        {"every district, every unit", march1, march31, 1000, 9000, false, {6, 16, 16, 6, 3, 6, 3}},
        // Bulletin 1 of surveys 3 and 4 are two bulletins: pairs, not numbers, are counted.
        {"every district, PE only", march1, march31, 1000, 9000, true, {6, 6, 6, 0, 3, 3, 0}},
        {"one district", march1, march31, 3000, 3000, false, {3, 8, 8, 3, 1, 2, 1}},
        {"one district, PE only", march1, march31, 3000, 3000, true, {3, 3, 3, 0, 1, 1, 0}},
        {"a district without work", march1, march31, 5000, 5000, false, {0, 0, 0, 0, 0, 0, 0}},
        // The period's ends are whole days: the treatment worked on the 6th is outside.
        {"one day", march5, march5, 1000, 9000, false, {6, 16, 16, 6, 0, 0, 0}},
        {"start after end", march31, march1, 1000, 9000, false, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a ProductionSelection from the case's fields in declaration order.
        EXPECT_EQ(counts({c.start, c.end, c.firstDistrict, c.lastDistrict, c.pe}), c.expected);
    }
}

// close() commits the table; a Table dropped without close() leaves the previous file as it was.
TEST_P(ProductionStatisticsTest, TheTableKeepsOneRowPerCountAndIsReplacedWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(ProductionStatistics::fileName());
    {
        ProductionStatistics::Table table(path);
        for (int i = 0; i < ProductionStatistics::countCount; ++i)
            table.append({QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), ProductionStatistics::processes().at(i), i * 10});
        // Closing makes this run the file's content, and the read below depends on it.
        table.close();
    }
    const QList<ProductionRow> rows = ProductionStatistics::read(path);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.at(0).process, QStringLiteral("Número de boletins da pesquisa larvária"));
    EXPECT_EQ(rows.at(6).process, QStringLiteral("Número de pendências de tratamento antivetorial"));
    EXPECT_EQ(rows.at(3).quantity, 30);
    EXPECT_EQ(rows.at(3).startText, QStringLiteral("01/03/2026"));
    EXPECT_EQ(rows.at(3).endText, QStringLiteral("31/03/2026"));

    // A calculation that fails half-way leaves the last whole table.
    {
        ProductionStatistics::Table table(path);
        // One row and no close(), so the end of the scope abandons the new table.
        table.append({QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"), ProductionStatistics::processes().at(0), 1});
    }
    EXPECT_EQ(ProductionStatistics::read(path).size(), 7);
    // No temporary or partial file is left beside the table.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{ProductionStatistics::fileName()});
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductionStatisticsTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
