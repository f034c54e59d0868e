// "Highest + 1" numbering with a second workstation taking the same number.

#include "ScratchTable.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <atomic>

using namespace vetra::db;
using vetra::test::countRows;
using vetra::test::createVacina;
using vetra::test::insertVacina;
using vetra::test::TestDatabase;

namespace {

// The table every test here numbers, passed to insertWithNextKey and lockTable.
const QString kTable = QStringLiteral("tstVacina");

class DbNextKey : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createVacina(db());
    }
    // COALESCE turns the empty table's null max into 0, so the first key handed out is 0 + 1 = 1;
    // countRows just reads back the single number the query yields.
    qint64 readMax(Database &d) { return countRows(d, QStringLiteral("select COALESCE(max(CodVacina), 0) from tstVacina")); }
};

TEST_P(DbNextKey, EmptyTableGivesOneAndGapsAreNotReused)
{
    auto insert = [this](qint64 key) { insertVacina(db(), int(key), QStringLiteral("V")); };
    // Empty table: the reader gives 0, so the key is 1.
    EXPECT_EQ(insertWithNextKey(db(), kTable, {}, [this] { return readMax(db()); }, insert), 1);
    insertVacina(db(), 5, QStringLiteral("V"));
    // With rows 1 and 5 the highest is 5, so the next key is 6, and 2 to 4 stay free.
    EXPECT_EQ(insertWithNextKey(db(), kTable, {}, [this] { return readMax(db()); }, insert), 6);
}

TEST_P(DbNextKey, RetriesAfterAClashWithASecondConnection)
{
    Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());
    insertVacina(db(), 1, QStringLiteral("PRIMEIRA"));

    // This workstation reads the highest key, then the other one takes the next two numbers.
    const qint64 stale = readMax(db());
    insertVacina(other, int(stale + 1), QStringLiteral("OUTRA ESTAÇÃO"));
    insertVacina(other, int(stale + 2), QStringLiteral("OUTRA ESTAÇÃO"));

    QList<qint64> tried;
    Transaction tx(db());
    // The reader always gives the stale 1, so each clash moves one past the key that failed: 2 and
    // 3 are already taken by the other connection, and 4 is free.
    const qint64 key = insertWithNextKey(
        db(), kTable, {}, [&] { return stale; },
        [&](qint64 k) {
            tried << k;
            insertVacina(db(), int(k), QStringLiteral("ESTA ESTAÇÃO"));
        });
    // The transaction survived the clashes (PostgreSQL needs the savepoints for that).
    insertVacina(db(), 100, QStringLiteral("MESMA GRAVAÇÃO"));
    tx.commit();

    EXPECT_EQ(key, 4);
    EXPECT_EQ(tried, QList<qint64>({2, 3, 4}));
    EXPECT_EQ(countRows(other, QStringLiteral("select count(*) from tstVacina where Nome = 'ESTA ESTAÇÃO' and CodVacina = 4")), 1);
    // Rows 1, 2, 3, 4 and 100, seen from the other connection, so the one commit carried every row
    // this workstation wrote.
    EXPECT_EQ(countRows(other, QStringLiteral("select count(*) from tstVacina")), 5);
}

TEST_P(DbNextKey, OtherErrorsEndTheAttemptsAtOnce)
{
    int calls = 0;
    EXPECT_THROW(insertWithNextKey(
                     db(), kTable, {}, [] { return qint64(0); },
                     [&](qint64 k) {
                         ++calls;
                         Query q(db());
                         q.setSql(QStringLiteral("insert into tstVacina (CodVacina, Nome) values (:k, :n)"));
                         q.bind(QStringLiteral("k"), k);
                         // A null name makes the insert fail for a reason other than a taken key,
                         // so a single call shows there was no retry.
                         q.bind(QStringLiteral("n"), QVariant());
                         q.exec();
                     }),
                 DbError);
    EXPECT_EQ(calls, 1);
    // With no outer transaction, the routine's own transaction does not outlive the failure.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(DbNextKey, GivesUpAfterTheLastAttempt)
{
    // Keys 1 to 5 are taken and the reader always gives 0, so the attempts try 1, 2 and 3 and each
    // one clashes.
    for (int i = 1; i <= 5; ++i)
        insertVacina(db(), i, QStringLiteral("V"));
    int calls = 0;
    Transaction tx(db());
    try {
        insertWithNextKey(
            db(), kTable, {}, [] { return qint64(0); },
            [&](qint64 k) {
                ++calls;
                insertVacina(db(), int(k), QStringLiteral("V"));
            },
            3);
        FAIL() << "a taken key was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isKeyViolation());
        EXPECT_NE(std::string(e.what()).find("3 tentativas"), std::string::npos) << e.what();
    }
    EXPECT_EQ(calls, 3);
    tx.commit(); // every attempt was undone by its savepoint
}

TEST_P(DbNextKey, TheRoutineCommitsItsOwnTransactionAndTheLockNeedsOne)
{
    Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());
    EXPECT_EQ(insertWithNextKey(db(), kTable, {}, [this] { return readMax(db()); },
                                [this](qint64 k) { insertVacina(db(), int(k), QStringLiteral("V")); }),
              1);
    // There was no outer transaction, so the routine began one and committed it, and the second
    // connection sees the row.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(readMax(other), 1); // committed
    // Without a transaction the lock would end with the statement that took it.
    EXPECT_THROW(lockTable(db(), kTable), DbError);
}

// Workstations numbering the same table at once: every save gets a number, no number is given
// twice, and nobody even clashes, since each one waits for the transaction ahead of it.
TEST_P(DbNextKey, WorkstationsNumberingAtOnceNeitherFailNorRepeat)
{
    constexpr int kStations = 4;
    constexpr int kSaves = 30;
    // With rowsPerSave 1, each number gets the routine's own transaction; with 4, four numbers
    // share one save's transaction, held open until its commit.
    const struct
    {
        const char *name;
        int rowsPerSave;
    } cases[] = {{"one row per save, in the routine's own transaction", 1}, {"several rows in the save's transaction", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's rows so that both cases number from 1.
        db().execDirect(QStringLiteral("DELETE FROM tstVacina"));
        // Atomic because the stations increment it at the same time.
        std::atomic<int> attempts{0};
        vetra::test::Workstations stations(testDb().params(), kStations);
        stations.start([&](Database &d, int station) {
            const auto number = [&] {
                insertWithNextKey(d, kTable, {}, [&] { return readMax(d); },
                                  [&](qint64 k) {
                                      ++attempts;
                                      insertVacina(d, int(k), QStringLiteral("ESTAÇÃO %1").arg(station));
                                  });
            };
            for (int save = 0; save < kSaves; ++save) {
                if (c.rowsPerSave == 1) {
                    number();
                    continue;
                }
                Transaction tx(d);
                for (int r = 0; r < c.rowsPerSave; ++r)
                    number();
                tx.commit();
            }
        });
        try {
            // A station's failure comes out of finish as an exception and is turned into a test
            // failure with its text.
            stations.finish();
        } catch (const std::exception &e) {
            FAIL() << e.what();
        }
        // 4 × 30 × 1 = 120 rows in the first case, 4 × 30 × 4 = 480 in the second.
        const qint64 rows = qint64(kStations) * kSaves * c.rowsPerSave;
        EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), rows);
        // A highest key equal to the row count, with that many rows, means the keys run from 1 to
        // rows with no gap.
        EXPECT_EQ(readMax(db()), rows); // 1 to rows, none skipped
        // Equal to the row count only if no insert met a taken key.
        EXPECT_EQ(attempts, rows);
    }
}

// Another workstation holds forty numbered rows uncommitted. A save here waits for them and numbers
// after them; reading the highest once and counting up would clash forty times and give up.
TEST_P(DbNextKey, ASaveWaitsForFortyRowsAnotherWorkstationHolds)
{
    vetra::test::HeldNumbering other(testDb().params(), kTable,
                                     QStringLiteral("select COALESCE(max(CodVacina), 0) from tstVacina"), 40,
                                     [](Database &d, qint64 key) { insertVacina(d, int(key), QStringLiteral("OUTRA ESTAÇÃO")); });
    // The forty rows are held before this save reads its highest key.
    other.waitUntilHeld();
    other.release();
    int attempts = 0;
    qint64 key = 0;
    EXPECT_NO_THROW(key = insertWithNextKey(db(), kTable, {}, [this] { return readMax(db()); },
                                            [&](qint64 k) {
                                                ++attempts;
                                                insertVacina(db(), int(k), QStringLiteral("ESTA ESTAÇÃO"));
                                            }));
    const bool waited = other.finish();
    // Key 41 in one attempt: the save numbered after all forty rows without clashing.
    EXPECT_EQ(key, 41);
    EXPECT_EQ(attempts, 1);
    // Whether the save was seen to wait is checked only on PostgreSQL.
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 41);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbNextKey, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

// Only the same table (letter case aside) and the same scope values wait for each other.
TEST(DbNextKeyPostgres, NumberingWaitsOnlyForTheSameTableAndScope)
{
    auto t = TestDatabase::postgres();
    Database other(QStringLiteral("Vetra_ZPDR_2"), t->params());
    // A short lock_timeout turns a wait on a held lock into a quick error with code 55P03, so each
    // case reports the wait instead of blocking.
    other.execDirect(QStringLiteral("SET lock_timeout = '50ms'"));
    // held keeps its lock on Censitario for 2024 and 3550 until the test ends.
    Transaction held(t->db());
    lockTable(t->db(), QStringLiteral("Censitario"), {2024, 3550});
    const struct
    {
        QString table;
        QVariantList scope;
        bool waits;
    } cases[] = {
        {QStringLiteral("Censitario"), {2024, 3550}, true},
        {QStringLiteral("CENSITARIO"), {QStringLiteral("2024"), qint64(3550)}, true},
        {QStringLiteral("Censitario"), {2024, 3551}, false},
        {QStringLiteral("Censitario"), {}, false},
        {QStringLiteral("Amostral"), {2024, 3550}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table.toStdString() + " " + QVariant(c.scope).toStringList().join(u',').toStdString());
        // Each case's transaction ends with its iteration, so a lock it took does not carry into
        // the next case.
        Transaction tx(other);
        try {
            lockTable(other, c.table, c.scope);
            EXPECT_FALSE(c.waits) << "took a numbering lock that another workstation holds";
        } catch (const DbError &e) {
            EXPECT_TRUE(c.waits) << e.what();
            EXPECT_EQ(e.nativeCode(), QStringLiteral("55P03")) << e.what(); // lock_not_available
        }
    }
}

} // namespace
