// What open() fetches is what the driver gives: each value, its type, nulls and the column names
// equal QSqlQuery's for the same statement (dates of date columns converted), and the typed
// readers of Field equal FieldValue's conversions of asVariant(). On SQLite open() reads through
// the sqlite3 handle itself, so binding and errors are checked against QSQLITE's rules too.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/db/RowFetcher.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <gtest/gtest.h>

using namespace vetra::db;
using vetra::test::createVacina;
using vetra::test::TestDatabase;

namespace {

// Compares one cell. Nulls are compared by FieldValue::isNull alone, with no type check. NaN
// doubles are compared by isnan, since NaN never equals itself. Everything else is compared by
// metatype and then by value.
void expectSameValue(const QVariant &got, const QVariant &want, const std::string &where)
{
    if (FieldValue::isNull(want)) {
        EXPECT_TRUE(FieldValue::isNull(got)) << where << ": " << got.toString().toStdString();
        return;
    }
    EXPECT_EQ(got.metaType(), want.metaType()) << where << ": " << got.typeName() << " vs " << want.typeName();
    if (want.metaType().id() == QMetaType::Double && std::isnan(want.toDouble())) {
        EXPECT_TRUE(std::isnan(got.toDouble())) << where;
        return;
    }
    EXPECT_EQ(got, want) << where << ": " << got.toString().toStdString() << " vs " << want.toString().toStdString();
}

// Opens sql through Query and through a plain forward-only QSqlQuery and compares every cell.
void expectSameAsDriver(Database &db, const QString &sql)
{
    SCOPED_TRACE(sql.toStdString());
    Query q(db);
    q.setSql(sql);
    q.open();
    QSqlQuery raw(db.connection());
    raw.setForwardOnly(true);
    // raw runs the same text as a forward-only QSqlQuery, the plain path any code of the driver
    // would take.
    ASSERT_TRUE(raw.exec(sql)) << raw.lastError().text().toStdString();
    const QSqlRecord rec = raw.record();
    QStringList names;
    for (int c = 0; c < rec.count(); ++c)
        names << rec.fieldName(c);
    EXPECT_EQ(q.fieldNames(), names);
    int r = 0;
    while (raw.next()) {
        // ASSERT, so an extra raw row stops the check before q.value reads past the rows q holds.
        ASSERT_LT(r, q.recordCount());
        for (int c = 0; c < rec.count(); ++c)
            expectSameValue(q.value(r, c), FieldValue::normalized(raw.value(c), q.columnKind(c)),
                            "row " + std::to_string(r) + " " + names.at(c).toStdString());
        ++r;
    }
    // Equal counts both ways, so q may hold neither fewer nor more rows than raw gave.
    EXPECT_EQ(r, q.recordCount());
}

// Every typed reader of every cell against FieldValue's conversion of the cell's QVariant.
void expectReadersAgree(Database &db, const QString &sql)
{
    SCOPED_TRACE(sql.toStdString());
    Query q(db);
    q.setSql(sql);
    q.open();
    // Walks with first, eof and next, so row() inside the loop is the cursor's current row.
    for (q.first(); !q.eof(); q.next()) {
        for (int c = 0; c < q.fieldCount(); ++c) {
            const Field f = q.field(c);
            const QVariant v = f.asVariant();
            const std::string where = "row " + std::to_string(q.row()) + " " + f.name().toStdString();
            EXPECT_EQ(f.asString(), FieldValue::toText(v)) << where;
            EXPECT_EQ(f.asInt64(), FieldValue::toInt64(v)) << where;
            // asInt must equal the int narrowing of toInt64, so a value beyond int's range is
            // compared after the same narrowing.
            EXPECT_EQ(f.asInt(), int(FieldValue::toInt64(v))) << where;
            const double d = f.asDouble(), want = FieldValue::toDouble(v);
            EXPECT_TRUE(d == want || (std::isnan(d) && std::isnan(want))) << where << ": " << d << " vs " << want;
            EXPECT_EQ(f.asDate(), FieldValue::toDate(v)) << where;
            EXPECT_EQ(f.asDateTime(), FieldValue::toDateTime(v)) << where;
            EXPECT_EQ(f.asBool(), FieldValue::toBool(v)) << where;
            EXPECT_EQ(f.isNull(), FieldValue::isNull(v)) << where;
        }
    }
}

class DbQueryFetch : public vetra::test::DbTest
{
protected:
    // Three rows go in through Query on both engines. On SQLite, five more rows put odd text and
    // numbers into the date columns.
    void SetUp() override
    {
        DbTest::SetUp();
        createVacina(db());
        Query ins(db());
        ins.setSql(QStringLiteral("insert into tstVacina (CodVacina, Nome, Descricao, Validade, InseridoEm, Dose, Ativo) "
                                  "values (:c, :n, :d, :v, :t, :dose, :a)"));
        const QList<QVariantList> rows{
            {1, QStringLiteral("João Ávila"), QStringLiteral("“aspas” € 😀"), QDate(2024, 2, 29),
             QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)), 8.25, 1},
            {2, QStringLiteral("B"), QStringLiteral(""), QVariant(), QVariant(), 100.0, 0}, // whole: SQLite keeps an integer
            {3, QStringLiteral("C"), QVariant(), QDate(2000, 1, 1), QDateTime(QDate(2000, 1, 1), QTime(0, 0)), -0.5, QVariant()},
        };
        // The same Query is bound again for every row; each row has seven values, one per name in
        // names.
        for (const QVariantList &r : rows) {
            const char *names[] = {"c", "n", "d", "v", "t", "dose", "a"};
            for (int i = 0; i < r.size(); ++i)
                ins.bind(QString::fromLatin1(names[i]), r[i]);
            ins.exec();
        }
        if (!isPostgres()) {
            // What another tool may leave in SQLite's date columns: text that is not a plain date.
            db().execDirect(QStringLiteral(
                "insert into tstVacina (CodVacina, Nome, Validade, InseridoEm) values "
                "(4, 'D', '2024-02-30', '2024-01-02T03:04:05.5'), (5, 'E', '', '2024-01-02'), "
                "(6, 'F', '2024-01-02 03:04:05', ' 2024-01-02 03:04:05 '), (7, 'G', 'abc', '2024-01-02 24:00:00'), "
                "(8, 'H', 20240102, 1.5)"));
        }
    }

    // Statements shared by the tests below, with one engine-specific one appended. On PostgreSQL
    // it is a row of many server types and typed nulls; on SQLite it is a union whose single
    // column mixes integer, text, real, null and blob values.
    QStringList statements() const
    {
        // The second statement's aliases hold a dot and a doubled quote, so column names must come
        // through exactly as the driver reports them.
        QStringList sql{
            QStringLiteral("select * from tstVacina order by CodVacina"),
            QStringLiteral("select CodVacina * 4294967296 as Grande, Nome as \"Nome.Completo\", Dose * 2 as Dobro, "
                           "Nome || '!' as Grito, Validade as \"Vali\"\"dade\" from tstVacina order by CodVacina"),
            QStringLiteral("select count(*) as n, max(Validade) as ultima, min(Nome) as primeiro from tstVacina"),
            QStringLiteral("select a.CodVacina, b.CodVacina, a.Nome from tstVacina a join tstVacina b on b.CodVacina = a.CodVacina "
                           "order by a.CodVacina"),
            QStringLiteral("select Nome from tstVacina where 1 = 2"),
        };
        if (isPostgres())
            sql << QStringLiteral("select true as t, false as f, 1::smallint as s, 2::bigint as b, -3::bigint as nb, "
                                  "1.5::real as r, 0.1::real as r2, 'x'::char(3) as c, 'n'::name as nm, 12::oid as o, "
                                  "interval '1 day' as i, '\\x00ff'::bytea as by, time '10:11:12' as h, "
                                  "null::int as ni, null::date as nd, null::numeric as nn");
        else
            sql << QStringLiteral("select 1 as v union all select 'texto' union all select 2.5 union all select null "
                                  "union all select x'00ff' union all select x'' union all select -9223372036854775808");
        return sql;
    }
};

TEST_P(DbQueryFetch, RowsNamesAndTypesAreTheDrivers)
{
    for (const QString &sql : statements())
        expectSameAsDriver(db(), sql);
    // Values the server writes in other forms than plain numbers and dates.
    if (isPostgres())
        expectSameAsDriver(db(), QStringLiteral("select 'NaN'::numeric as nan, '-Infinity'::float8 as minf, "
                                                "1e300::numeric * 10 as enorme, '1e400'::numeric as fora, "
                                                "'infinity'::date as dinf, '0044-03-15 BC'::date as bc"));
}

TEST_P(DbQueryFetch, TypedReadersAgreeWithTheValue)
{
    for (const QString &sql : statements())
        expectReadersAgree(db(), sql);
}

TEST_P(DbQueryFetch, EditedRowsReadBackAsSet)
{
    Query q(db());
    q.setSql(QStringLiteral("select CodVacina, Nome, Validade, InseridoEm, Dose from tstVacina where CodVacina = 1"));
    q.open();
    // edit, setValue and post change the held row; the reads after them check that the set values
    // come back through the typed readers.
    q.edit();
    q.field(QStringLiteral("Nome")).setValue(QStringLiteral("Çà 😀"));
    q.field(QStringLiteral("Validade")).setValue(QDate(1999, 12, 31));
    q.field(QStringLiteral("Dose")).setValue(QVariant());
    q.post();
    EXPECT_EQ(q.field(QStringLiteral("Nome")).asString(), QStringLiteral("Çà 😀"));
    EXPECT_EQ(q.field(QStringLiteral("Validade")).asDate(), QDate(1999, 12, 31));
    // asString of a date gives day/month/year, so 1999-12-31 reads as 31/12/1999.
    EXPECT_EQ(q.field(QStringLiteral("Validade")).asString(), QStringLiteral("31/12/1999"));
    EXPECT_TRUE(q.field(QStringLiteral("Dose")).isNull());
    // A null Dose reads as 0.0 through asDouble while isNull stays true.
    EXPECT_EQ(q.field(QStringLiteral("Dose")).asDouble(), 0.0);
    EXPECT_EQ(q.field(QStringLiteral("InseridoEm")).asDateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
}

TEST_P(DbQueryFetch, BlocksHandOverTheSameRowsAFewAtATime)
{
    for (const QString &sql : statements()) {
        SCOPED_TRACE(sql.toStdString());
        Query whole(db());
        whole.setSql(sql);
        whole.open();
        // Block sizes 1, 2 and 1000 give one row per block, pairs, and every row in a single
        // block.
        for (const int blockRows : {1, 2, 1000}) {
            RowStore store;
            QList<QVariantList> rows;
            QList<int> sizes;
            const RowFetcher::Columns columns =
                RowFetcher::fetchBlocks(db(), SqlStatement(sql), {}, store, blockRows, [&](const RowFetcher::Columns &c, const RowStore &block) {
                    EXPECT_EQ(c.names, whole.fieldNames());
                    sizes << block.rowCount();
                    for (int r = 0; r < block.rowCount(); ++r)
                        rows << block.row(r);
                });
            EXPECT_EQ(columns.names, whole.fieldNames());
            // For example, three rows in blocks of 2 come as sizes 2 and 1, the last being
            // recordCount - blockRows * 1.
            ASSERT_EQ(rows.size(), whole.recordCount()) << blockRows;
            // Every block full but the last; none when there is no row.
            for (int i = 0; i < sizes.size(); ++i)
                EXPECT_EQ(sizes[i], i + 1 < sizes.size() ? blockRows : whole.recordCount() - blockRows * i) << blockRows;
            for (int r = 0; r < rows.size(); ++r) {
                for (int c = 0; c < whole.fieldCount(); ++c)
                    expectSameValue(FieldValue::normalized(rows[r][c], columns.kinds[size_t(c)]), whole.value(r, c),
                                    "row " + std::to_string(r) + " column " + std::to_string(c));
            }
        }
    }
}

TEST_P(DbQueryFetch, ACursorReadsTheSameRowsASliceAtATime)
{
    const QString sql = QStringLiteral("select * from tstVacina where CodVacina >= :from order by CodVacina");
    Query whole(db());
    whole.setSql(sql);
    whole.bind(QStringLiteral("from"), 2);
    whole.open();
    ASSERT_GE(whole.recordCount(), 2);
    for (const int slice : {1, 2, 1000}) {
        SCOPED_TRACE(slice);
        // The cursor binds 2 positionally to :from, the same value whole was opened with.
        RowCursor cursor(db(), SqlStatement(sql), {2});
        EXPECT_EQ(cursor.columns().names, whole.fieldNames());
        RowStore store;
        // store is sized to the cursor's column count before any read appends to it.
        store.reset(int(cursor.columns().names.size()));
        int reads = 0;
        while (!cursor.atEnd()) {
            const int before = store.rowCount();
            // read appends up to slice rows and returns how many it added. The loop ends at atEnd,
            // and the cap of 100 reads stops a cursor that never ends.
            const int got = cursor.read(store, slice);
            EXPECT_LE(got, slice);
            EXPECT_EQ(store.rowCount(), before + got);
            ASSERT_LT(++reads, 100);
        }
        // Reading past the end returns 0 and adds nothing.
        EXPECT_EQ(cursor.read(store, slice), 0);
        ASSERT_EQ(store.rowCount(), whole.recordCount());
        for (int r = 0; r < store.rowCount(); ++r) {
            for (int c = 0; c < whole.fieldCount(); ++c)
                expectSameValue(FieldValue::normalized(store.value(r, c), cursor.columns().kinds[size_t(c)]), whole.value(r, c),
                                "row " + std::to_string(r) + " column " + std::to_string(c));
        }
    }
}

TEST_P(DbQueryFetch, ACursorLeftEarlyLeavesItsConnectionUsable)
{
    // Far more rows than anyone would wait for: leaving must stop the statement, not read it out.
    const SqlStatement sql(isPostgres() ? QStringLiteral("select generate_series(1, 1000000000) as n")
                                        : QStringLiteral("with recursive s(n) as (select 1 union all select n + 1 from s "
                                                         "where n < 1000000000) select n from s"));
    {
        // The cursor is destroyed at the closing brace after only five rows, and the Query below
        // must then run on the same connection.
        RowCursor cursor(db(), sql, {});
        RowStore store;
        store.reset(1);
        EXPECT_EQ(cursor.read(store, 5), 5);
        EXPECT_FALSE(cursor.atEnd());
        // Row 4 holds 5, since the sequence starts at 1.
        EXPECT_EQ(store.value(4, 0).toInt(), 5);
    }
    Query q(db());
    q.setSql(QStringLiteral("select 2 as n"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 2);
}

TEST_P(DbQueryFetch, AnErrorAfterTheFirstBlocksStillFailsTheFetch)
{
    // On PostgreSQL, n = 3 divides by zero on the third row; on SQLite the third union row fails.
    // With one-row blocks, the first two rows are handed over before the error reaches
    // fetchBlocks.
    const SqlStatement sql(isPostgres() ? QStringLiteral("select 10 / (3 - n) as v from generate_series(1, 3) as n")
                                        : QStringLiteral("select 1 as v union all select 2 "
                                                         "union all select abs(-9223372036854775807 - 1)"));
    RowStore store;
    int handed = 0;
    EXPECT_THROW(RowFetcher::fetchBlocks(db(), sql, {}, store, 1, [&](const RowFetcher::Columns &, const RowStore &block) {
        handed += block.rowCount();
    }),
                 DbError);
    // The two rows handed before the error do not stop the exception.
    EXPECT_EQ(handed, 2);
}

TEST_P(DbQueryFetch, ErrorOnALaterRowFailsTheOpen)
{
    // QSqlQuery just stops at the failing row; a half result must not pass for the whole.
    Query q(db());
    // PostgreSQL fails at n = 2 and SQLite at its second row. The first row has already arrived,
    // so the error comes mid-read.
    q.setSql(isPostgres() ? QStringLiteral("select 10 / (2 - n) as v from generate_series(1, 3) as n")
                          : QStringLiteral("select 1 as v union all select abs(-9223372036854775807 - 1)"));
    try {
        q.open();
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), isPostgres() ? QStringLiteral("22012") : QStringLiteral("1"));
        if (!isPostgres()) {
            EXPECT_EQ(e.engineText(), QStringLiteral("integer overflow"));
        }
    }
    // After the failure q is closed and holds no rows, not even the first row that had arrived.
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(q.recordCount(), 0);
    // The connection is fine afterwards.
    q.setSql(QStringLiteral("select 2 as n"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbQueryFetch, vetra::test::allEngines(), vetra::test::engineName);

// ---- SQLite read through its own handle ---------------------------------------------------------

class DbSqliteFetch : public ::testing::Test
{
protected:
    // Always SQLite, unlike DbQueryFetch, which runs on every engine.
    void SetUp() override { m_testDb = TestDatabase::sqlite(); }
    Database &db() { return m_testDb->db(); }

    std::unique_ptr<TestDatabase> m_testDb;
};

TEST_F(DbSqliteFetch, BindsValuesAsTheDriverDoes)
{
    Query q(db());
    q.setSql(QStringLiteral("select :nulo is null as a, :vazio is null as b, length(:vazio) as c, typeof(:bytes) as d, "
                            "hex(:bytes) as e, typeof(:sim) as f, :sim as g, typeof(:dia) as h, :dia as i, :quando as j, "
                            "typeof(:grande) as k, :grande as l, :real as m, :texto as n"));
    // A null QString binds NULL while an empty one binds empty text, so a is 1, b is 0 and c is 0.
    q.bind(QStringLiteral("nulo"), QString());
    q.bind(QStringLiteral("vazio"), QStringLiteral(""));
    q.bind(QStringLiteral("bytes"), QByteArray("\x00\x7f", 2));
    // true binds as integer 1, the QDate as the text 2024-02-29, and the date-time as text to the
    // second with its 500 ms dropped.
    q.bind(QStringLiteral("sim"), true);
    q.bind(QStringLiteral("dia"), QDate(2024, 2, 29));
    q.bind(QStringLiteral("quando"), QDateTime(QDate(2024, 2, 29), QTime(8, 9, 10, 500)));
    // 1 << 40 is beyond 32 bits and must still bind as an integer.
    q.bind(QStringLiteral("grande"), qint64(1) << 40);
    q.bind(QStringLiteral("real"), 2.5);
    q.bind(QStringLiteral("texto"), QStringLiteral("Ação 😀"));
    q.open();
    const QVariantList want{qlonglong(1), qlonglong(0), qlonglong(0), QStringLiteral("blob"), QStringLiteral("007F"),
                            QStringLiteral("integer"), qlonglong(1), QStringLiteral("text"), QStringLiteral("2024-02-29"),
                            QStringLiteral("2024-02-29 08:09:10"), QStringLiteral("integer"), qlonglong(1) << 40, 2.5,
                            QStringLiteral("Ação 😀")};
    ASSERT_EQ(q.fieldCount(), want.size());
    for (int c = 0; c < want.size(); ++c)
        expectSameValue(q.field(c).asVariant(), want.at(c), q.fieldNames().at(c).toStdString());
}

TEST_F(DbSqliteFetch, ErrorsCarryTheDriversCodes)
{
    // Four statements the driver refuses: a missing table, two statements in one text, a marker
    // with no value, and nothing but a comment.
    const QStringList bad{QStringLiteral("select * from Inexistente"), QStringLiteral("select 1; select 2"),
                          QStringLiteral("select ? as a"), QStringLiteral("-- nada")};
    for (const QString &sql : bad) {
        SCOPED_TRACE(sql.toStdString());
        QSqlQuery raw(db().connection());
        ASSERT_FALSE(raw.exec(sql));
        Query q(db());
        q.setSql(sql);
        try {
            q.open();
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            // Code and text must match the driver's own. When the driver's database text is empty,
            // its driver text stands instead.
            EXPECT_EQ(e.nativeCode(), raw.lastError().nativeErrorCode());
            const QString text = raw.lastError().databaseText().trimmed();
            EXPECT_EQ(e.engineText(), text.isEmpty() ? raw.lastError().driverText().trimmed() : text);
            EXPECT_EQ(e.statement(), sql);
        }
        // Each failed open leaves q closed, so the next statement starts afresh.
        EXPECT_FALSE(q.isOpen());
    }
}

} // namespace
