// Moving rows between two databases the engine's way: SQLite's read-only attachment of the source
// and the foreign-key switch; PostgreSQL's COPY streamed from one connection into the other, and
// how it ends when either side fails half-way or the progress report throws.

#include "support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/RowTransfer.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace vetra::db;
using vetra::test::TestDatabase;

namespace {

// Number of rows the generators put in the source; the copy tests compare the copied count and the
// last progress report against it, and expect more than one report for this many rows.
constexpr int kRows = 10'000;

// Runs sql with no parameters and returns the first column of the first row, or an invalid
// QVariant when no row comes back.
QVariant valueOf(Database &db, const QString &sql)
{
    QSqlQuery q = db.run(SqlStatement(sql), {});
    return q.next() ? q.value(0) : QVariant();
}

qint64 countOf(Database &db, const QString &table)
{
    // The table name is joined into the SQL unquoted, so callers pass a plain identifier.
    return valueOf(db, QStringLiteral("select count(*) from ") + table).toLongLong();
}

// The same table in both databases, kRows rows in the source: texts with what COPY's text format
// escapes, NULLs, dates and numbers.
void createTables(Database &source, Database &target, const QString &extraCheck = {})
{
    // %1 takes an extra clause: empty for the source, and for the target optionally a constraint
    // such as a CHECK, so that a test can make the target refuse a row half-way.
    const QString create = QStringLiteral("CREATE TABLE tst_mov (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(40), dia DATE, "
                                          "valor NUMERIC(8,2)%1)");
    source.execDirect(create.arg(QString()));
    target.execDirect(create.arg(extraCheck));
    if (source.engine() == Engine::Postgres) {
        source.execDirect(QStringLiteral(
            "insert into tst_mov select i, case when i % 10 = 0 then null else 'linha ' || i || E'\\tcom\\\\ barra\\nquebra' end, "
            "date '2026-01-01' + (i % 300), i / 4.0 from generate_series(1, %1) i")
                              .arg(kRows));
    } else {
        source.execDirect(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
            "insert into tst_mov select i, case when i % 10 = 0 then null else 'linha ' || i || char(9) || 'com\\ barra' || char(10) "
            "|| 'quebra' end, date('2026-01-01', '+' || (i % 300) || ' days'), i / 4.0 from n")
                              .arg(kRows));
    }
}

QStringList rowsText(Database &db, const QString &where)
{
    QSqlQuery q = db.run(SqlStatement(QStringLiteral("select id, nome, dia, valor from tst_mov where ") + where
                                      + QStringLiteral(" order by id")),
                         {});
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(1).isNull() ? QStringLiteral("nulo") : QString(),
                         q.value(2).toString(), QString::number(q.value(3).toDouble()));
    return rows;
}

const QStringList kColumns{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("dia"), QStringLiteral("valor")};
// kSelect yields the four columns in the order kColumns names them for the target.
const QString kSelect = QStringLiteral("select id, nome, dia, valor from tst_mov");

// --- SQLite -------------------------------------------------------------------------------------

class SqliteRowTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_source = TestDatabase::sqlite(QStringLiteral("vetra_rt_origem"));
        m_target = TestDatabase::sqlite(QStringLiteral("vetra_rt_destino"));
        // Two separate SQLite files, with the table in both and rows only in the source.
        createTables(source(), target());
    }
    Database &source() { return m_source->db(); }
    Database &target() { return m_target->db(); }
    bool attached(const QString &schema)
    {
        QSqlQuery q = target().run(SqlStatement(QStringLiteral("PRAGMA database_list")), {});
        while (q.next()) {
            if (q.value(1).toString() == schema)
                return true;
        }
        return false;
    }

    std::unique_ptr<TestDatabase> m_source;
    std::unique_ptr<TestDatabase> m_target;
};

TEST_F(SqliteRowTransfer, TheSourceIsReadThroughTheAttachmentOnlyWhileItLives)
{
    {
        const SqliteSourceAttachment attachment(target(), source(), QStringLiteral("origem"));
        ASSERT_TRUE(attachment.attached());
        EXPECT_EQ(attachment.prefix(), QStringLiteral("origem."));
        Transaction tx(target());
        // The target copies through the attached schema, with the origem. prefix naming the
        // source's tables.
        target().execDirect(QStringLiteral("insert into main.tst_mov select * from origem.tst_mov"));
        // Read only: nothing is written into the source through it.
        EXPECT_THROW(target().execDirect(QStringLiteral("delete from origem.tst_mov")), DbError);
        // The target's transaction holds no lock of the source: its own connection writes meanwhile.
        source().execDirect(QStringLiteral("update tst_mov set nome = 'mudou' where id = 1"));
        // The source's own connection changed row 1 while this transaction was open. Whether the
        // target holds the old or the new name is not checked, so the final comparison leaves id 1
        // out.
        tx.commit();
    }
    // Once the attachment goes out of scope, the schema is detached from the target.
    EXPECT_FALSE(attached(QStringLiteral("origem")));
    EXPECT_EQ(countOf(target(), QStringLiteral("tst_mov")), kRows);
    EXPECT_EQ(rowsText(target(), QStringLiteral("id <> 1")), rowsText(source(), QStringLiteral("id <> 1")));
}

TEST_F(SqliteRowTransfer, NoAttachmentInsideATransactionOrOnTheSameFile)
{
    {
        Transaction tx(target());
        // Refused because the target already has an open transaction.
        const SqliteSourceAttachment attachment(target(), source(), QStringLiteral("origem"));
        EXPECT_FALSE(attachment.attached());
    }
    // again opens the target's own file under another alias, so attaching it would attach the
    // target to itself.
    Database again(QStringLiteral("vetra_rt_destino_2"), m_target->params());
    const SqliteSourceAttachment same(target(), again, QStringLiteral("origem"));
    EXPECT_FALSE(same.attached());
    // Nor under a name of the layer's own namespaces.
    const SqliteSourceAttachment reserved(target(), source(), QStringLiteral("historico"));
    EXPECT_FALSE(reserved.attached());
    // None of the refused attempts left an origem schema attached.
    EXPECT_FALSE(attached(QStringLiteral("origem")));
}

TEST_F(SqliteRowTransfer, ForeignKeysAreOffOnlyWhileTheGuardLives)
{
    // The target's tst_mov has no rows, so a child row pointing at 999 breaks the key whenever
    // foreign keys are on.
    target().execDirect(QStringLiteral("CREATE TABLE tst_filho (id INTEGER NOT NULL PRIMARY KEY, pai INTEGER REFERENCES tst_mov (id))"));
    const auto keysOn = [&] { return valueOf(target(), QStringLiteral("PRAGMA foreign_keys")).toInt() == 1; };
    ASSERT_TRUE(keysOn());
    {
        const SqliteForeignKeysOff off(target());
        EXPECT_TRUE(off.active());
        EXPECT_FALSE(keysOn());
        Transaction tx(target());
        target().execDirect(QStringLiteral("insert into tst_filho values (1, 999)"));
        // Rolled back so that id 1 stays free, and the later insert can fail only on the foreign
        // key, not on the primary key.
        tx.rollback();
    }
    EXPECT_TRUE(keysOn());
    // With the guard gone, the same row is refused again.
    EXPECT_THROW(target().execDirect(QStringLiteral("insert into tst_filho values (1, 999)")), DbError);
    {
        // Inside a transaction SQLite ignores the switch: the guard does nothing there.
        Transaction tx(target());
        const SqliteForeignKeysOff off(target());
        EXPECT_FALSE(off.active());
        EXPECT_TRUE(keysOn());
    }
}

// --- PostgreSQL ---------------------------------------------------------------------------------

class PostgresRowTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_source = TestDatabase::postgres(QStringLiteral("vetra_rt_origem"));
        // No tables here: each test calls createTables itself, because one of them needs a CHECK
        // on the target.
        m_target = TestDatabase::postgres(QStringLiteral("vetra_rt_destino"));
    }
    Database &source() { return m_source->db(); }
    Database &target() { return m_target->db(); }
    // Both connections answer a statement: neither is left inside its COPY.
    void expectBothUsable()
    {
        // Every PostgreSQL test ends here: each connection answers a trivial query, and a new copy
        // is allowed again.
        EXPECT_EQ(valueOf(source(), QStringLiteral("select 1")).toInt(), 1);
        EXPECT_EQ(valueOf(target(), QStringLiteral("select 1")).toInt(), 1);
        EXPECT_TRUE(canCopyPostgresRows(source(), target()));
    }

    std::unique_ptr<TestDatabase> m_source;
    std::unique_ptr<TestDatabase> m_target;
};

TEST_F(PostgresRowTransfer, EveryRowArrivesAsItIs)
{
    createTables(source(), target());
    ASSERT_TRUE(canCopyPostgresRows(source(), target()));
    QList<qint64> reports;
    const qint64 copied = copyPostgresRows(source(), kSelect, target(), QStringLiteral("tst_mov"), kColumns,
                                           [&](qint64 n) { reports << n; });
    EXPECT_EQ(copied, kRows);
    EXPECT_EQ(rowsText(target(), QStringLiteral("1 = 1")), rowsText(source(), QStringLiteral("1 = 1")));
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), kRows);
    EXPECT_GT(reports.size(), 1); // along the way too
    expectBothUsable();
}

TEST_F(PostgresRowTransfer, ASourceFailingHalfWayLeavesNothingAndBothConnectionsUsable)
{
    createTables(source(), target());
    {
        Transaction tx(target());
        try {
            // Rows arrive ordered by id, and at id 6000 the divisor is zero. So rows 1 to 5999
            // have already streamed into the target before the source fails.
            copyPostgresRows(source(), QStringLiteral("select id, nome, dia, valor / (id - 6000) from tst_mov order by id"), target(),
                             QStringLiteral("tst_mov"), kColumns);
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            // The error names the source's alias, so callers can tell which side failed.
            EXPECT_EQ(e.alias(), source().alias());
            EXPECT_EQ(e.nativeCode(), QStringLiteral("22012")) << e.message().toStdString();
        }
        // The target's transaction is aborted by the ended COPY: it cannot commit.
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_EQ(countOf(target(), QStringLiteral("tst_mov")), 0);
    expectBothUsable();
}

TEST_F(PostgresRowTransfer, ATargetRefusingHalfWayLeavesNothingAndBothConnectionsUsable)
{
    // The target's CHECK refuses id 7000 after 6999 rows have been sent in id order.
    createTables(source(), target(), QStringLiteral(", CHECK (id <> 7000)"));
    {
        Transaction tx(target());
        try {
            copyPostgresRows(source(), kSelect + QStringLiteral(" order by id"), target(), QStringLiteral("tst_mov"), kColumns);
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            // This time the error carries the target's alias.
            EXPECT_EQ(e.alias(), target().alias());
            EXPECT_EQ(e.nativeCode(), QStringLiteral("23514")) << e.message().toStdString();
        }
    }
    // The Transaction was never committed, so none of the 6999 rows accepted before the refusal
    // remain.
    EXPECT_EQ(countOf(target(), QStringLiteral("tst_mov")), 0);
    expectBothUsable();
}

TEST_F(PostgresRowTransfer, WhatTheProgressReportThrowsEndsTheCopy)
{
    createTables(source(), target());
    struct Stop
    {
    };
    // The callback's own exception type comes out unchanged, not wrapped in a DbError, and the
    // copy ends at the first report.
    EXPECT_THROW(copyPostgresRows(source(), kSelect, target(), QStringLiteral("tst_mov"), kColumns, [](qint64) { throw Stop{}; }),
                 Stop);
    EXPECT_EQ(countOf(target(), QStringLiteral("tst_mov")), 0);
    expectBothUsable();
}

TEST_F(PostgresRowTransfer, NotWhileAStatementOfTheDriverIsStillDeliveringRows)
{
    createTables(source(), target());
    // A forward-only query with one row read leaves the source connection still delivering rows.
    QSqlQuery reading(source().connection());
    reading.setForwardOnly(true);
    ASSERT_TRUE(reading.exec(QStringLiteral("select id from tst_mov")));
    ASSERT_TRUE(reading.next());
    // While that statement is open, the copy is refused up front and raises DbError.
    EXPECT_FALSE(canCopyPostgresRows(source(), target()));
    EXPECT_THROW(copyPostgresRows(source(), kSelect, target(), QStringLiteral("tst_mov"), kColumns), DbError);
    // Assigning an empty query releases the reading statement, after which the copy is allowed
    // again.
    reading = QSqlQuery();
    expectBothUsable();
}

} // namespace
