// The district catalogue as every list reads it, the audit stamp under a table's own column
// names, and the row stream into a dBase file, on both engines.

#include "support/TestDatabase.h"

#include "framework/AuditColumns.h"
#include "framework/DbfStream.h"
#include "framework/Districts.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"
#include "platform/files/DbfReader.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vetra::framework::AuditColumns;
using vetra::framework::DistrictFilter;
using vetra::framework::districtRows;
using vetra::db::Query;

namespace {

// Fixture with no members of its own; every test below runs once per engine through the
// instantiation at the end, reading db() from DbTest.
class SharedRecords : public vetra::test::DbTest
{
};

// Reduces rows to their codes in the order districtRows returned them, so one comparison checks
// both which rows came back and their order; no rows give an empty list.
QList<int> codesOf(const QList<vetra::framework::DistrictRow> &rows)
{
    QList<int> codes;
    for (const auto &r : rows)
        codes << r.code;
    return codes;
}

// The codes 1000 to 9000 in steps of 1000; the "every row" case shows that the whole catalogue
// also holds 0, 10 and 11 ahead of them.
const QList<int> nine{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};

TEST_P(SharedRecords, DistrictRowsKeepWhatTheFilterAsksInCodeOrder)
{
    struct Case
    {
        const char *name;
        DistrictFilter filter;
        QList<int> codes;
    };
    // The conditions combine as "and": from 10 to 1000 covers 10, 11 and 1000, and excepting unit
    // 11 then drops 11, leaving {10, 1000}. An unknown .only gives an empty list rather than an
    // error.
    const QList<Case> cases{
        {"every row", {}, QList<int>{0, 10, 11} + nine},
        {"the health districts", {.from = 1000, .to = 9000}, nine},
        {"from a code on", {.from = 1000}, nine},
        {"one district", {.only = 3000}, {3000}},
        {"an unknown district", {.only = 4242}, {}},
        {"all but the central level", {.exceptCode = 0}, QList<int>{10, 11} + nine},
        {"all but the laboratory's unit", {.exceptUnit = 10}, QList<int>{0, 11} + nine},
        {"conditions together", {.from = 10, .to = 1000, .exceptUnit = 11}, {10, 1000}},
    };
    for (const Case &c : cases) {
        // Names the case in any failure report, since all cases share one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codesOf(districtRows(db(), c.filter)), c.codes);
    }
    // Beyond the codes, one row's name is checked; trimmed() keeps trailing blanks in the stored
    // name from failing the comparison.
    const auto one = districtRows(db(), {.only = 2000});
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.constFirst().name.trimmed(), QStringLiteral("2000 - D. S. SUL"));
}

TEST_P(SharedRecords, AuditStampUsesTheTablesOwnNames)
{
    Query q(db());
    // "where 1 = 0" opens the table's columns with no rows, so the appends below are new rows only
    // and nothing stored is read or changed.
    q.setSql(QStringLiteral("select nridedis, numdigi, datdigi, ModificadoPor, ModificadiEm from zk740051 where 1 = 0"));
    q.open();
    // The names go in the order insert user, insert time, change user, change time, as the checks
    // below pair them.
    const AuditColumns::Names names{QStringLiteral("numdigi"), QStringLiteral("datdigi"), QStringLiteral("ModificadoPor"),
                                    QStringLiteral("ModificadiEm")};
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));

    q.append();
    // True stamps an insert: only the first pair gets the user 42 and the time, while the change
    // pair stays null.
    AuditColumns::stamp(q, true, at, names, 42);
    EXPECT_EQ(q.field(QStringLiteral("numdigi")).asInt(), 42);
    EXPECT_EQ(q.field(QStringLiteral("datdigi")).asDateTime(), at);
    EXPECT_TRUE(q.field(QStringLiteral("ModificadoPor")).isNull());
    EXPECT_TRUE(q.field(QStringLiteral("ModificadiEm")).isNull());

    q.append();
    // False stamps a change on a fresh row: the user 7 and the time go to the second pair, and the
    // insert pair stays null.
    AuditColumns::stamp(q, false, at, names, 7);
    EXPECT_TRUE(q.field(QStringLiteral("numdigi")).isNull());
    EXPECT_TRUE(q.field(QStringLiteral("datdigi")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("ModificadoPor")).asInt(), 7);
    EXPECT_EQ(q.field(QStringLiteral("ModificadiEm")).asDateTime(), at);

    // A name the table does not have is a fault of the caller, not a silent skip.
    const AuditColumns::Names wrong{QStringLiteral("Inserido_por"), QStringLiteral("Inserido_em"), {}, {}};
    EXPECT_THROW(AuditColumns::stamp(q, true, at, wrong, 7), vetra::db::DbError);
}

TEST_P(SharedRecords, StreamWritesEachFieldFromItsColumnAndReportsProgressByThousands)
{
    // The directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("numeros.dbf"));
    // The recursive query yields 2500 rows, i from 1 to 2500 with nome "linha i". That passes two
    // whole thousands and ends on a part one.
    const vetra::db::SqlStatement select(
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2500) "
                       "select i, 'linha ' || i as nome from n order by i"));
    QSqlQuery rows = db().run(select, {});
    // The fields in another order than the columns.
    const QList<vetra::framework::DbfStreamColumn> columns{
        {1, vetra::files::DbfField::character(QStringLiteral("NOME"), 20), false},
        {0, vetra::files::DbfField::integer(QStringLiteral("NUMERO"), 6), false}};
    QList<qint64> progress;
    // Each column maps a source index to a field: index 1 (nome) feeds NOME, 20 characters wide,
    // and index 0 (i) feeds NUMERO, 6 digits wide.
    const qint64 written = vetra::framework::streamToDbf(db(), rows, select.text(), columns, path,
                                                         [&progress](qint64 n) { progress << n; });
    EXPECT_EQ(written, 2500);
    // Progress comes at each full thousand and once more at the end with the total: 1000, 2000,
    // 2500.
    EXPECT_EQ(progress, (QList<qint64>{1000, 2000, 2500}));

    vetra::files::DbfReader file(path);
    ASSERT_EQ(file.rowCount(), 2500);
    ASSERT_TRUE(file.next());
    EXPECT_EQ(file.text(QStringLiteral("NOME")).trimmed(), QStringLiteral("linha 1"));
    // The first stored row is i = 1, read back within the bounds 0 to 9999.
    EXPECT_EQ(file.wholeNumber(QStringLiteral("NUMERO"), 0, 9999), 1);
}

// Runs the suite once for each engine that allEngines() yields, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, SharedRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
