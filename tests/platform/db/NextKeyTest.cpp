// "Highest + 1" numbering with a second workstation taking the same number.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/NextKey.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

using namespace vetra::db;
using vetra::test::countRows;
using vetra::test::createVacina;
using vetra::test::insertVacina;

namespace {

class DbNextKey : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createVacina(db());
    }
    qint64 readMax(Database &d) { return countRows(d, QStringLiteral("select COALESCE(max(CodVacina), 0) from tstVacina")); }
};

TEST_P(DbNextKey, EmptyTableGivesOneAndGapsAreNotReused)
{
    auto insert = [this](qint64 key) { insertVacina(db(), int(key), QStringLiteral("V")); };
    EXPECT_EQ(insertWithNextKey(db(), [this] { return readMax(db()); }, insert), 1);
    insertVacina(db(), 5, QStringLiteral("V"));
    EXPECT_EQ(insertWithNextKey(db(), [this] { return readMax(db()); }, insert), 6);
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
    const qint64 key = insertWithNextKey(
        db(), [&] { return stale; },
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
    EXPECT_EQ(countRows(other, QStringLiteral("select count(*) from tstVacina")), 5);
}

TEST_P(DbNextKey, OtherErrorsEndTheAttemptsAtOnce)
{
    int calls = 0;
    EXPECT_THROW(insertWithNextKey(
                     db(), [] { return qint64(0); },
                     [&](qint64 k) {
                         ++calls;
                         Query q(db());
                         q.setSql(QStringLiteral("insert into tstVacina (CodVacina, Nome) values (:k, :n)"));
                         q.bind(QStringLiteral("k"), k);
                         q.bind(QStringLiteral("n"), QVariant());
                         q.exec();
                     }),
                 DbError);
    EXPECT_EQ(calls, 1);
}

TEST_P(DbNextKey, GivesUpAfterTheLastAttempt)
{
    for (int i = 1; i <= 5; ++i)
        insertVacina(db(), i, QStringLiteral("V"));
    int calls = 0;
    Transaction tx(db());
    try {
        insertWithNextKey(
            db(), [] { return qint64(0); },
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

INSTANTIATE_TEST_SUITE_P(Engines, DbNextKey, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
