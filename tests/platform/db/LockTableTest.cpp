// The table lock that keeps a check and the write depending on it together across workstations.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/LockTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <exception>
#include <thread>

using namespace vetra::db;
using vetra::test::countRows;
using vetra::test::createVacina;
using vetra::test::insertVacina;

namespace {

class DbLockTable : public vetra::test::DbTest
{
};

TEST_P(DbLockTable, IsTakenInsideATransactionOnly)
{
    EXPECT_THROW(lockTable(db(), QStringLiteral("zk740007")), DbError);
    for (int round = 0; round < 2; ++round) {
        // Released with each transaction: the next one takes it again at once.
        Transaction tx(db());
        lockTable(db(), QStringLiteral("zk740007"));
        lockTable(db(), QStringLiteral("zk740007")); // the same transaction may ask twice
        tx.commit();
    }
    EXPECT_FALSE(db().inTransaction());
}

// Several scopes of one name come together in a transaction's first call for that name: later
// calls may repeat them, not add one; the next transaction starts afresh.
TEST_P(DbLockTable, ScopesOfANameComeTogetherInTheTransactionsFirstCall)
{
    const QString name = QStringLiteral("coleira_saldo");
    EXPECT_THROW(lockScopes(db(), name, {{2000, 0}}), DbError);
    auto advisoryLocksHeld = [&]() -> qint64 {
        if (!isPostgres())
            return -1;
        Query q(db());
        q.setSql(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and pid = pg_backend_pid()"));
        q.open();
        return q.field(0).asInt64();
    };
    {
        Transaction tx(db(), Transaction::takesLocks);
        lockScopes(db(), name, {{2000, 55}, {2000, 0}, {2000, 55}});
        if (isPostgres()) {
            EXPECT_EQ(advisoryLocksHeld(), 2);
        }
        lockScopes(db(), name, {{2000, 0}});
        lockScopes(db(), name, {});
        try {
            lockScopes(db(), name, {{2000, 0}, {3000, 0}});
            ADD_FAILURE() << "a scope added after the first call was taken";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.nativeCode().isEmpty()) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("coleira_saldo (3000,0)"))) << e.what();
        }
        if (isPostgres()) {
            EXPECT_EQ(advisoryLocksHeld(), 2) << "refused before locking anything";
        }
        // Another name has its own first call.
        lockScopes(db(), QStringLiteral("zk740007"), {{1}});
        tx.commit();
    }
    Transaction tx(db());
    lockScopes(db(), name, {{3000, 0}});
    if (isPostgres()) {
        EXPECT_EQ(advisoryLocksHeld(), 1);
    }
    tx.commit();
}

// The isolation level a PostgreSQL transaction runs at, as the server says ("" elsewhere).
std::string isolationOf(Database &d)
{
    if (d.engine() != Engine::Postgres)
        return {};
    Query q(d);
    q.setSql(QStringLiteral("select current_setting('transaction_isolation')"));
    q.open();
    return q.field(0).asString().toStdString();
}

// A save may read before its lock only when it said so at its start (or on SQLite and under read
// committed, where the order changes nothing): under repeatable read its snapshot would be older
// than the lock.
TEST_P(DbLockTable, AFirstLockAfterAStatementNeedsTheTransactionToSaySoUnderRepeatableRead)
{
    createVacina(db());
    const bool refused = isPostgres() && GetParam().isolationLevel >= 2;
    {
        Transaction tx(db());
        countRows(db(), QStringLiteral("select count(*) from tstVacina"));
        if (refused) {
            try {
                lockTable(db(), QStringLiteral("zk740007"));
                ADD_FAILURE() << "a lock after the snapshot was taken";
            } catch (const DbError &e) {
                EXPECT_TRUE(e.engineText().contains(QStringLiteral("depois do primeiro comando"))) << e.what();
            }
        } else {
            EXPECT_NO_THROW(lockTable(db(), QStringLiteral("zk740007")));
        }
        // Refused before it reached the server: the transaction goes on and can still write.
        insertVacina(db(), 1, QStringLiteral("UM"));
        tx.commit();
    }
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 1);
    {
        // A save that said so at its start may lock after its reads, in any order.
        Transaction tx(db(), Transaction::takesLocks);
        countRows(db(), QStringLiteral("select count(*) from tstVacina"));
        EXPECT_NO_THROW(lockTable(db(), QStringLiteral("zk740007")));
        // An inner level asking the same of the transaction it joins: it already may.
        Transaction inner(db(), Transaction::takesLocks);
        EXPECT_NO_THROW(lockTable(db(), QStringLiteral("tstVacina")));
        inner.commit();
        tx.commit();
    }
    {
        // An inner level that would lock later cannot turn an outer one that already read.
        Transaction tx(db());
        countRows(db(), QStringLiteral("select count(*) from tstVacina"));
        if (refused)
            EXPECT_THROW(Transaction inner(db(), Transaction::takesLocks), DbError);
        else
            EXPECT_NO_THROW(Transaction inner(db(), Transaction::takesLocks));
    }
    EXPECT_FALSE(db().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Engines, DbLockTable, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

// Under both levels: repeatable read would otherwise take the second's snapshot at its lock
// statement, before the wait, and it would not see the first one's row.
class DbLockTablePostgres : public ::testing::TestWithParam<int>
{
};

TEST_P(DbLockTablePostgres, ASecondWorkstationWaitsForTheFirstAndThenSeesItsRows)
{
    auto test = vetra::test::TestDatabase::postgres();
    test->setIsolationLevel(GetParam());
    Database &first = test->db();
    createVacina(first);
    const ConnectionParams params = test->params();
    ASSERT_EQ(params.isolationLevel, GetParam());

    Transaction tx(first);
    lockTable(first, QStringLiteral("zk740007"));
    insertVacina(first, 1, QStringLiteral("DA PRIMEIRA"));

    // Another table's lock is not this one's: it is taken at once.
    {
        std::exception_ptr failure;
        std::thread other([&] {
            try {
                Database d(QStringLiteral("Vetra_ZPDR_outra_tabela"), params);
                Transaction otx(d);
                lockTable(d, QStringLiteral("UsuarioVacina"));
                otx.commit();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        other.join();
        if (failure)
            std::rethrow_exception(failure);
    }

    std::atomic<bool> locked{false};
    std::atomic<qint64> seen{-1};
    std::exception_ptr failure;
    std::thread second([&] {
        try {
            Database d(QStringLiteral("Vetra_ZPDR_segunda"), params);
            Transaction stx(d);
            lockTable(d, QStringLiteral("ZK740007")); // the name's case does not matter
            locked = true;
            seen = countRows(d, QStringLiteral("select count(*) from tstVacina"));
            stx.commit();
        } catch (...) {
            failure = std::current_exception();
            locked = true;
        }
    });
    const bool waits = QTest::qWaitFor([&] { return vetra::test::waitingAdvisoryLocks(first) == 1 || locked; }, 10000);
    EXPECT_TRUE(waits);
    EXPECT_FALSE(locked) << "the second workstation went past the lock while the first held it";
    tx.commit();
    second.join();
    if (failure)
        std::rethrow_exception(failure);
    // It read after the first one's commit, so its check sees the first one's row.
    EXPECT_EQ(seen, 1);
}

// What a transaction runs at: the session's level unless it locks, read committed once it does.
TEST_P(DbLockTablePostgres, OnlyTransactionsThatLockRunReadCommitted)
{
    auto test = vetra::test::TestDatabase::postgres();
    test->setIsolationLevel(GetParam());
    Database &db = test->db();
    const std::string session = GetParam() >= 2 ? "repeatable read" : "read committed";
    {
        Transaction tx(db);
        EXPECT_EQ(isolationOf(db), session);
        tx.commit();
    }
    {
        Transaction tx(db);
        lockTable(db, QStringLiteral("zk740007"));
        EXPECT_EQ(isolationOf(db), "read committed");
        tx.commit();
    }
    {
        Transaction tx(db, Transaction::takesLocks);
        EXPECT_EQ(isolationOf(db), "read committed");
        tx.commit();
    }
    // The next transaction is back at the session's level.
    Transaction tx(db);
    EXPECT_EQ(isolationOf(db), session);
    tx.commit();
}

INSTANTIATE_TEST_SUITE_P(Levels, DbLockTablePostgres, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &level) {
                             return level.param >= 2 ? std::string("RepeatableRead") : std::string("ReadCommitted");
                         });

} // namespace
