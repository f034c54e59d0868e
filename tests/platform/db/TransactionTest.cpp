// Transactions and savepoints on both engines.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/NextKey.h"
#include "platform/db/Savepoint.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <functional>

using namespace vetra::db;
using vetra::test::countRows;
using vetra::test::createVacina;
using vetra::test::insertVacina;

namespace {

// Runs once per engine through the INSTANTIATE below. Each test starts with the tstVacina table
// already created on db().
class DbTransaction : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createVacina(db());
    }
    // Counts through the test's own connection, so rows inserted by its still open transaction are
    // counted too.
    qint64 count() { return countRows(db(), QStringLiteral("select count(*) from tstVacina")); }
};

TEST_P(DbTransaction, FailedMultiStatementSaveIsRolledBackByTheGuard)
{
    insertVacina(db(), 1, QStringLiteral("EXISTENTE"));
    try {
        // The guard goes out of scope while the duplicate-key exception unwinds, so the rollback
        // has to happen in its destructor. Without it the connection would stay inside a
        // transaction and the inTransaction check below would fail.
        Transaction tx(db());
        insertVacina(db(), 2, QStringLiteral("NOVA"));
        insertVacina(db(), 1, QStringLiteral("REPETIDA")); // throws: key 1 exists
        tx.commit();
        FAIL() << "the duplicate key went through";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isKeyViolation());
    }
    EXPECT_FALSE(db().inTransaction());
    // Only the row from before the transaction is left: key 2 went back with the failed duplicate.
    EXPECT_EQ(count(), 1);
    // The connection is usable for the next save.
    Transaction tx(db());
    insertVacina(db(), 2, QStringLiteral("NOVA"));
    tx.commit();
    EXPECT_EQ(count(), 2);
}

TEST_P(DbTransaction, InnerLevelsCommitOnlyThroughTheOutermost)
{
    {
        Transaction outer(db());
        {
            Transaction inner(db());
            // A guard opened while another is active is an inner level, and its commit only closes
            // that level.
            EXPECT_FALSE(inner.isOutermost());
            insertVacina(db(), 1, QStringLiteral("A"));
            inner.commit();
        }
        // After the inner commit the outer transaction is still open.
        EXPECT_TRUE(db().inTransaction());
        // Not visible to another connection before the outermost commit.
        Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());
        // A second Database opened with the same parameters is a separate session. It sees 0 rows
        // before the outermost commit and 1 row after it.
        EXPECT_EQ(countRows(other, QStringLiteral("select count(*) from tstVacina")), 0);
        outer.commit();
        EXPECT_EQ(countRows(other, QStringLiteral("select count(*) from tstVacina")), 1);
    }
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(DbTransaction, InnerLevelLeftWithoutCommitMakesTheOuterCommitFail)
{
    Transaction outer(db());
    insertVacina(db(), 1, QStringLiteral("A"));
    try {
        // This guard is destroyed by the throw without a commit, which marks the whole transaction
        // as failed.
        Transaction inner(db());
        insertVacina(db(), 2, QStringLiteral("B"));
        throw std::runtime_error("screen check failed");
    } catch (const std::runtime_error &) {
        // A caller that swallows the error must not commit half a save.
    }
    // The commit throws and also ends the transaction. Row 1, inserted at the outer level, is
    // rolled back with the rest, hence a count of 0.
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(), 0);
}

TEST_P(DbTransaction, SavepointRecoversFromAFailedStatement)
{
    insertVacina(db(), 1, QStringLiteral("EXISTENTE"));
    Transaction tx(db());
    insertVacina(db(), 2, QStringLiteral("ANTES"));
    try {
        // If the savepoint is destroyed without release(), only the work done since it was set is
        // rolled back: key 3 goes, key 2 stays.
        Savepoint sp(db());
        insertVacina(db(), 3, QStringLiteral("DESFEITA"));
        insertVacina(db(), 1, QStringLiteral("REPETIDA"));
        sp.release();
        FAIL() << "the duplicate key went through";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isKeyViolation());
    }
    // On PostgreSQL the transaction would be aborted here without the savepoint.
    insertVacina(db(), 4, QStringLiteral("DEPOIS"));
    tx.commit();
    Query q(db());
    q.setSql(QStringLiteral("select CodVacina from tstVacina order by CodVacina"));
    q.open();
    QList<int> keys;
    for (q.first(); !q.eof(); q.next())
        keys << q.field(QStringLiteral("codvacina")).asInt();
    // Key 1 was there before the transaction, 2 came before the savepoint and 4 after it. Key 3
    // was undone with the savepoint.
    EXPECT_EQ(keys, QList<int>({1, 2, 4}));
}

TEST_P(DbTransaction, SavepointNeedsATransaction)
{
    // The braces build a temporary Savepoint. Its constructor must throw because no transaction is
    // open.
    EXPECT_THROW(Savepoint{db()}, DbError);
}

TEST_P(DbTransaction, CloseDuringATransactionRollsBackAndLeavesGuardsHarmless)
{
    {
        Transaction tx(db());
        insertVacina(db(), 1, QStringLiteral("A"));
        // Closing the connection rolls back the open transaction. After that the guard's commit
        // throws, and its destructor at the closing brace must not throw.
        db().close();
        EXPECT_FALSE(db().inTransaction());
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_EQ(count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbTransaction, vetra::test::allEngines(), vetra::test::engineName);

TEST(DbPostgres, CommitRefusesATransactionThatAFailedStatementAborted)
{
    auto t = vetra::test::TestDatabase::postgres();
    createVacina(t->db());
    Transaction tx(t->db());
    insertVacina(t->db(), 1, QStringLiteral("A"));
    // The duplicate key is not under a savepoint, so it aborts the PostgreSQL transaction.
    EXPECT_THROW(insertVacina(t->db(), 1, QStringLiteral("B")), DbError);
    // PostgreSQL would answer COMMIT with a silent ROLLBACK; the guard says so instead.
    EXPECT_THROW(tx.commit(), DbError);
    EXPECT_EQ(countRows(t->db(), QStringLiteral("select count(*) from tstVacina")), 0);
}

// This session's prepared statements on the server (the count itself is not prepared).
qint64 preparedStatements(Database &d)
{
    // pg_prepared_statements lists only the current session's statements, so other test processes
    // do not affect the count.
    return countRows(d, QStringLiteral("select count(*) from pg_prepared_statements"));
}

// A statement that fails inside a transaction frees its prepared statement on the server once the
// savepoint or the transaction is rolled back, so a long session does not pile them up.
TEST(DbPostgres, StatementsThatFailInTransactionsLeaveNoPreparedStatements)
{
    auto t = vetra::test::TestDatabase::postgres();
    Database &d = t->db();
    createVacina(d);
    insertVacina(d, 1, QStringLiteral("A"));
    // The baseline is taken after setup, so statements that createVacina and insertVacina have
    // already prepared are part of it.
    const qint64 before = preparedStatements(d);
    // Each case runs one failing path and then leaves the table as it found it (only key 1), so it
    // can be repeated.
    const struct
    {
        const char *name;
        std::function<void()> fail;
    } cases[] = {
        {"key clash under a savepoint, the save goes on",
         [&] {
             Transaction tx(d);
             {
                 Savepoint sp(d);
                 EXPECT_THROW(insertVacina(d, 1, QStringLiteral("B")), DbError);
             }
             insertVacina(d, 2, QStringLiteral("C"));
             tx.commit();
             // Removes key 2 so that the next round's insert of 2 does not clash.
             d.execDirect(QStringLiteral("DELETE FROM tstVacina WHERE CodVacina = 2"));
         }},
        {"key clash that rolls the save back",
         [&] {
             Transaction tx(d);
             // The guard is destroyed without a commit, so the failed insert is rolled back with
             // the transaction.
             EXPECT_THROW(insertVacina(d, 1, QStringLiteral("B")), DbError);
         }},
        {"error while reading rows",
         [&] {
             Transaction tx(d);
             Query q(d);
             // The row with CodVacina 1 divides by zero once k is bound to 1, so the statement
             // fails while its rows are read in open().
             q.setSql(QStringLiteral("select 1 / (CodVacina - :k) from tstVacina"));
             q.bind(QStringLiteral("k"), 1);
             EXPECT_THROW(q.open(), DbError);
         }},
        {"numbering that clashes before it finds a key",
         [&] {
             // The existing key 1 makes numbering clash before it settles on key 2, which is then
             // deleted for the next round.
             EXPECT_EQ(insertWithNextKey(d, QStringLiteral("tstVacina"), {}, [] { return qint64(0); },
                                         [&](qint64 k) { insertVacina(d, int(k), QStringLiteral("D")); }),
                       2);
             d.execDirect(QStringLiteral("DELETE FROM tstVacina WHERE CodVacina = 2"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A statement leaked on each failure would grow the count round after round. ASSERT stops
        // at the first round that differs.
        for (int round = 0; round < 25; ++round) {
            c.fail();
            ASSERT_EQ(preparedStatements(d), before) << "round " << round;
        }
    }
}

TEST(DbPostgres, ClosingAnAbortedTransactionWithFailedStatementsEndsItCleanly)
{
    auto t = vetra::test::TestDatabase::postgres();
    Database &d = t->db();
    createVacina(d);
    insertVacina(d, 1, QStringLiteral("A"));
    {
        Transaction tx(d);
        insertVacina(d, 2, QStringLiteral("B"));
        EXPECT_THROW(insertVacina(d, 1, QStringLiteral("C")), DbError);
        d.close();
        EXPECT_FALSE(d.inTransaction());
    }
    EXPECT_EQ(countRows(d, QStringLiteral("select count(*) from tstVacina")), 1);
    // Expects zero rather than the baseline: after close() the session holds no prepared
    // statements, not even those from before the transaction.
    EXPECT_EQ(preparedStatements(d), 0);
}

} // namespace
