// What a handler of every exception does with a database error (it goes on as it came), and the
// tests' fault that makes the next statement fail as a lost server does.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <functional>
#include <QThread>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace vetra::db;
using vetra::test::countRows;
using vetra::test::createVacina;
using vetra::test::insertVacina;

namespace {

// Runs thrown inside a handler of every exception that starts with rethrowDatabaseError(), and
// tells what left the handler: the DbError caught outside (its what()), or nothing.
std::optional<QString> leftTheHandler(const std::function<void()> &thrown)
{
    try {
        try {
            thrown();
        } catch (...) {
            rethrowDatabaseError();
        }
    } catch (const DbError &e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

TEST(RethrowDatabaseError, EveryDatabaseErrorGoesOnAsItCame)
{
    const DbError engine(QStringLiteral("Vetra_ZPDR"), QStringLiteral("2067"), QStringLiteral("UNIQUE constraint failed"),
                         QStringLiteral("insert into t values (1)"));
    const DbError lost = DbError::connectionLost(QStringLiteral("Vetra_ZPDR"), QStringLiteral("servidor"), {}, {}, {});
    const DbError cancelled = DbError::waitCancelled(QStringLiteral("Vetra_ZPDR"), QStringLiteral("servidor"),
                                                     QStringLiteral("57014"), {}, {});
    for (const DbError &error : {engine, lost, cancelled}) {
        SCOPED_TRACE(error.what());
        bool kept = false;
        try {
            try {
                throw error;
            } catch (const std::exception &) {
                rethrowDatabaseError();
            }
        } catch (const DbError &e) {
            // The same error, not a copy sliced or reworded.
            kept = e.nativeCode() == error.nativeCode() && e.isConnectionLost() == error.isConnectionLost()
                   && e.isWaitCancelled() == error.isWaitCancelled() && e.message() == error.message()
                   && e.statement() == error.statement();
        }
        EXPECT_TRUE(kept);
    }
}

TEST(RethrowDatabaseError, WhatIsNoDatabaseErrorIsLeftToTheHandler)
{
    EXPECT_FALSE(leftTheHandler([] { throw std::runtime_error("data fora do ciclo"); }).has_value());
    EXPECT_FALSE(leftTheHandler([] { throw 7; }).has_value());
    // The layer's own refusal (a value the work was not given) is the handler's to word: neither
    // the server nor the engine said anything.
    EXPECT_FALSE(leftTheHandler([] { throw DbError::usage(QStringLiteral("a"), QStringLiteral("uso")); }).has_value());
    // Outside a handler there is nothing to let through.
    EXPECT_NO_THROW(rethrowDatabaseError());
}

class ArmedLostServer : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createVacina(db());
        insertVacina(db(), 1, QStringLiteral("Antirrábica"));
    }
    void TearDown() override
    {
        Database::disarmLostServer();
        Database::userActed();
        DbTest::TearDown();
    }
};

TEST_P(ArmedLostServer, TheNextStatementFailsAsALostServerWithoutReachingTheEngineAndOnlyIt)
{
    Database::armLostServer();
    EXPECT_TRUE(Database::lostServerArmed());
    try {
        insertVacina(db(), 2, QStringLiteral("Polivalente"));
        ADD_FAILURE() << "the armed statement ran";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isConnectionLost());
        EXPECT_TRUE(isConnectionLost(e));
        EXPECT_EQ(saveFailureText(e, QStringLiteral("Erro ao gravar!")), e.message());
    }
    EXPECT_FALSE(Database::lostServerArmed());
    // Nothing was written, and the next statements run as usual.
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 1);
    insertVacina(db(), 3, QStringLiteral("Leishmaniose"));
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 2);
}

TEST_P(ArmedLostServer, AnArmedReadIsNotTriedAgain)
{
    // A read that meets a connection gone is run once more on a new one; the armed fault is not.
    Database::armLostServer();
    Query q(db());
    q.setSql(QStringLiteral("select Nome from tstVacina"));
    EXPECT_THROW(q.open(), DbError);
    EXPECT_FALSE(q.isOpen());
    EXPECT_FALSE(Database::lostServerArmed());
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("Antirrábica"));
}

TEST_P(ArmedLostServer, InsideATransactionTheSaveIsLostWhole)
{
    {
        Transaction tx(db());
        insertVacina(db(), 2, QStringLiteral("Polivalente"));
        Database::armLostServer();
        EXPECT_THROW(insertVacina(db(), 3, QStringLiteral("Leishmaniose")), DbError);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 1);
}

TEST_P(ArmedLostServer, ASavepointThatCouldNotBeRolledBackLetsNoCommitThrough)
{
    {
        Transaction tx(db());
        insertVacina(db(), 2, QStringLiteral("Polivalente"));
        {
            Savepoint sp(db());
            insertVacina(db(), 3, QStringLiteral("Leishmaniose"));
            // Its rollback, as it goes out of scope unreleased, meets the lost server.
            Database::armLostServer();
        }
        EXPECT_FALSE(Database::lostServerArmed());
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 1);
}

TEST_P(ArmedLostServer, DisarmedNothingFails)
{
    Database::armLostServer();
    Database::disarmLostServer();
    EXPECT_FALSE(Database::lostServerArmed());
    EXPECT_NO_THROW(insertVacina(db(), 2, QStringLiteral("Polivalente")));
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 2);
}

// One action, one wait and one box: within an event the application delivers, what follows a lost
// server fails at once, on every connection, without reaching the engine, until the user acts.
TEST_P(ArmedLostServer, WithinAnEventWhatFollowsALostServerFailsAtOnceUntilTheUserActs)
{
    Database second(QStringLiteral("Segunda"), db().params());
    {
        const Database::DeliveringEvent action;
        Database::armLostServer();
        EXPECT_THROW(insertVacina(db(), 2, QStringLiteral("Polivalente")), DbError);
        EXPECT_TRUE(Database::heldAfterServerFailure());
        const quint64 hold = Database::serverFailureHolds();
        for (Database *d : {&db(), &second}) {
            try {
                insertVacina(*d, 3, QStringLiteral("Leishmaniose"));
                ADD_FAILURE() << d->alias().toStdString() << " ran a statement of an action its server failed";
            } catch (const DbError &e) {
                EXPECT_TRUE(e.isConnectionLost());
            }
        }
        // One hold for the action, however much of it fails.
        EXPECT_EQ(Database::serverFailureHolds(), hold);
        // A transaction still ends: it would stay open on the connection.
        {
            Database::userActed();
            Transaction tx(db());
            insertVacina(db(), 4, QStringLiteral("Raiva"));
            Database::armLostServer();
            EXPECT_THROW(insertVacina(db(), 5, QStringLiteral("Gripe")), DbError);
            EXPECT_THROW(insertVacina(db(), 6, QStringLiteral("Gripe")), DbError);
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(Database::heldAfterServerFailure());
        Database::userActed();
        EXPECT_FALSE(Database::heldAfterServerFailure());
        insertVacina(second, 7, QStringLiteral("Polivalente"));
        // A new transaction begins: the last one was rolled back on the connection.
        Transaction tx(db());
        insertVacina(db(), 8, QStringLiteral("Raiva"));
        tx.commit();
    }
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 3);
}

// A connection tested on a thread of its own (start-up tests its databases side by side) whose
// server is out of reach holds back nothing of this thread's action.
TEST_P(ArmedLostServer, ALostServerOnAnotherThreadHoldsNothingHere)
{
    const Database::DeliveringEvent action;
    bool failedThere = false;
    std::unique_ptr<QThread> there(QThread::create([&] {
        Database tested(QStringLiteral("Testada"), db().params());
        const Database::DeliveringEvent itsAction;
        Database::armLostServer();
        try {
            insertVacina(tested, 2, QStringLiteral("Polivalente"));
        } catch (const DbError &e) {
            failedThere = e.isConnectionLost();
        }
    }));
    there->start();
    there->wait();
    EXPECT_TRUE(failedThere);
    EXPECT_FALSE(Database::heldAfterServerFailure());
    insertVacina(db(), 3, QStringLiteral("Leishmaniose"));
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 2);
}

TEST_P(ArmedLostServer, OutsideEveryEventNothingIsHeldBack)
{
    Database::armLostServer();
    EXPECT_THROW(insertVacina(db(), 2, QStringLiteral("Polivalente")), DbError);
    EXPECT_FALSE(Database::heldAfterServerFailure());
    insertVacina(db(), 3, QStringLiteral("Leishmaniose"));
    EXPECT_EQ(countRows(db(), QStringLiteral("select count(*) from tstVacina")), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ArmedLostServer, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
