// The table lock that keeps a check and the write depending on it together across workstations.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/LockTable.h"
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

INSTANTIATE_TEST_SUITE_P(Engines, DbLockTable, vetra::test::allEngines(), vetra::test::engineName);

TEST(DbLockTablePostgres, ASecondWorkstationWaitsForTheFirstAndThenSeesItsRows)
{
    auto test = vetra::test::TestDatabase::postgres();
    Database &first = test->db();
    createVacina(first);
    const ConnectionParams params = test->params();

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

} // namespace
