// A PostgreSQL server that stops or restarts under open connections: one Portuguese message that
// names the server, a new session for the next statement outside a transaction, a read run once
// more, a write never repeated, a transaction lost whole. On a server of the test's own, as the
// run's shared server must stay up.

#include "ThrowAwayServer.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace vetra::db;
using vetra::test::ThrowAwayServer;

namespace {

class LostServer : public ::testing::Test
{
protected:
    static void TearDownTestSuite() { server().reset(); }

    void SetUp() override
    {
        // One cluster for the suite; a test that stopped it has it started again here.
        if (!server()) {
            ASSERT_NO_THROW(server() = std::make_unique<ThrowAwayServer>());
        }
        if (!server()->isRunning()) {
            ASSERT_NO_THROW(server()->start());
        }
        m_db = std::make_unique<Database>(QStringLiteral("Vetra_ZPDR"), server()->params());
        ASSERT_NO_THROW(m_db->open());
        exec(QStringLiteral("DROP TABLE IF EXISTS tstQueda"));
        exec(QStringLiteral("CREATE TABLE tstQueda (n INTEGER NOT NULL)"));
        exec(QStringLiteral("DROP SEQUENCE IF EXISTS tstTentativas"));
        exec(QStringLiteral("CREATE SEQUENCE tstTentativas"));
        // Ends its own session after counting the call (a sequence outlives the rollback), as a
        // server that stops while the statement runs; with firstOnly, only on the first call.
        exec(QStringLiteral("CREATE OR REPLACE FUNCTION tst_queda(firstOnly boolean) RETURNS integer LANGUAGE plpgsql AS $$ "
                            "BEGIN "
                            "  IF nextval('tstTentativas') = 1 OR NOT firstOnly THEN "
                            "    PERFORM pg_terminate_backend(pg_backend_pid()); "
                            "    PERFORM pg_sleep(30); "
                            "  END IF; "
                            "  RETURN 7; "
                            "END $$"));
    }
    void TearDown() override { m_db.reset(); }

    static std::unique_ptr<ThrowAwayServer> &server()
    {
        static std::unique_ptr<ThrowAwayServer> s;
        return s;
    }

    Database &db() { return *m_db; }

    void exec(const QString &sql)
    {
        Query q(db());
        q.setSql(sql);
        q.exec();
    }
    QVariant value(const QString &sql)
    {
        Query q(db());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, 0);
    }
    qint64 rows() { return value(QStringLiteral("select count(*) from tstQueda")).toLongLong(); }
    qint64 calls() { return value(QStringLiteral("select last_value from tstTentativas")).toLongLong(); }

    QString lostText() const
    {
        return QStringLiteral("Não foi possível comunicar-se com o servidor de banco de dados 127.0.0.1:%1. "
                              "Verifique se o servidor está no ar e tente novamente.")
            .arg(server()->port());
    }
    // The error of a lost connection, as the user reads it.
    void expectLost(const std::function<void()> &action, const char *what)
    {
        try {
            action();
            ADD_FAILURE() << what << ": no error";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.isConnectionLost()) << what << ": " << e.what();
            EXPECT_EQ(e.message(), lostText()) << what;
            EXPECT_EQ(QString::fromUtf8(e.what()), lostText()) << what;
            for (const char *english : {"server", "connection", "FATAL", "terminat", "refused"})
                EXPECT_FALSE(e.message().contains(QLatin1String(english), Qt::CaseInsensitive)) << what << ": " << english;
        }
    }

private:
    std::unique_ptr<Database> m_db;
};

TEST_F(LostServer, AReadAfterARestartRunsOnANewSession)
{
    const qint64 before = value(QStringLiteral("select pg_backend_pid()")).toLongLong();
    ASSERT_NO_THROW(server()->restart());
    QVariant after;
    EXPECT_NO_THROW(after = value(QStringLiteral("select pg_backend_pid()")));
    EXPECT_NE(after.toLongLong(), before);
    EXPECT_NE(after.toLongLong(), 0);
}

TEST_F(LostServer, AWriteAfterARestartIsDoneOnceOnTheNewSession)
{
    ASSERT_NO_THROW(server()->restart());
    // The broken connection is found before the statement leaves, so it never met the old one.
    EXPECT_NO_THROW(exec(QStringLiteral("insert into tstQueda (n) values (1)")));
    EXPECT_EQ(rows(), 1);
}

TEST_F(LostServer, AReadWhoseConnectionDropsUnderItRunsOnceMore)
{
    QVariant got;
    EXPECT_NO_THROW(got = value(QStringLiteral("select tst_queda(true) as n")));
    EXPECT_EQ(got.toInt(), 7);
    EXPECT_EQ(calls(), 2); // the dropped call and the one on the new session, no third
}

TEST_F(LostServer, AReadThatLosesItsConnectionTwiceIsReportedAfterOneMoreTry)
{
    expectLost([&] { value(QStringLiteral("select tst_queda(false)")); }, "read");
    EXPECT_EQ(calls(), 2);
}

TEST_F(LostServer, AWriteWhoseConnectionDropsUnderItIsReportedAndNotRepeated)
{
    expectLost([&] { exec(QStringLiteral("insert into tstQueda (n) values (tst_queda(false))")); }, "write");
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(rows(), 0);
    // The next statement runs on a new session.
    EXPECT_NO_THROW(exec(QStringLiteral("insert into tstQueda (n) values (2)")));
    EXPECT_EQ(rows(), 1);
}

TEST_F(LostServer, AStoppedServerIsNamedInOnePortugueseMessage)
{
    exec(QStringLiteral("insert into tstQueda (n) values (1)"));
    ASSERT_NO_THROW(server()->stop());
    expectLost([&] { value(QStringLiteral("select count(*) from tstQueda")); }, "read");
    expectLost([&] { exec(QStringLiteral("insert into tstQueda (n) values (2)")); }, "write");
    expectLost([&] { Transaction tx(db()); }, "transaction");
    EXPECT_FALSE(db().inTransaction());

    ASSERT_NO_THROW(server()->start());
    EXPECT_EQ(rows(), 1);
    EXPECT_NO_THROW(exec(QStringLiteral("insert into tstQueda (n) values (3)")));
    EXPECT_EQ(rows(), 2);
}

TEST_F(LostServer, ARestartInsideATransactionLosesItWholeAndKeepsTheTypedRows)
{
    Query typed(db());
    typed.setSql(QStringLiteral("select n from tstQueda"));
    typed.setInsertSql(QStringLiteral("insert into tstQueda (n) values (:n)"));
    typed.open();
    typed.append();
    typed.field(QStringLiteral("n")).setValue(10);
    typed.post();
    {
        Transaction tx(db());
        exec(QStringLiteral("insert into tstQueda (n) values (1)"));
        ASSERT_NO_THROW(server()->restart());
        // Under a savepoint, as a screen's save sends its rows.
        expectLost([&] { typed.applyUpdates(); }, "apply");
        expectLost([&] { exec(QStringLiteral("insert into tstQueda (n) values (2)")); }, "next statement");
        EXPECT_TRUE(db().inTransaction());
        expectLost([&] { tx.commit(); }, "commit");
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rows(), 0);

    // Left without commit, as an error that escapes the save leaves it.
    try {
        Transaction tx(db());
        exec(QStringLiteral("insert into tstQueda (n) values (3)"));
        ASSERT_NO_THROW(server()->restart());
        exec(QStringLiteral("insert into tstQueda (n) values (4)"));
        ADD_FAILURE() << "the statement after the restart went through";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.what();
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rows(), 0);

    // The row as typed is still there to be saved again.
    EXPECT_TRUE(typed.hasPendingUpdates());
    EXPECT_NO_THROW(typed.applyUpdates());
    EXPECT_EQ(value(QStringLiteral("select n from tstQueda")).toInt(), 10);
}

TEST_F(LostServer, AnOpenCursorReportsTheLostServerAndEndsQuietly)
{
    RowStore store;
    {
        RowCursor cursor(db(), SqlStatement(QStringLiteral("select g, repeat('x', 100) from generate_series(1, 200000) g")), {});
        store.reset(int(cursor.columns().names.size()));
        ASSERT_EQ(cursor.read(store, 10), 10);
        ASSERT_NO_THROW(server()->restart());
        // Rows already on their way may still come; the rest must fail, not end the result early.
        try {
            while (!cursor.atEnd())
                cursor.read(store, 1000);
            ADD_FAILURE() << "the cursor ended after " << store.rowCount() << " rows";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.isConnectionLost()) << e.what();
            EXPECT_EQ(e.message(), lostText());
        }
        EXPECT_LT(store.rowCount(), 200000);
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from generate_series(1, 5)")).toInt(), 5);
}

TEST_F(LostServer, ALoginTheServerRefusesIsNotALostServer)
{
    Database other(QStringLiteral("Vetra_ZPDR_2"), server()->params(QStringLiteral("tst_sem_banco")));
    try {
        other.open();
        FAIL() << "a database that does not exist was opened";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.isConnectionLost()) << e.what();
        EXPECT_TRUE(e.message().contains(QLatin1String("tst_sem_banco"))) << e.what();
    }
}

// The text a save shows.
TEST(LostServerText, ASaveShowsTheLostServerOrItsOwnText)
{
    const DbError lost = DbError::connectionLost(QStringLiteral("Vetra_ZPDR"), QStringLiteral("10.0.0.5:5433"),
                                                 QStringLiteral("57P01"), QStringLiteral("FATAL: terminating connection"),
                                                 QStringLiteral("insert into t values (1)"));
    const QString text = QStringLiteral("Não foi possível comunicar-se com o servidor de banco de dados 10.0.0.5:5433. "
                                        "Verifique se o servidor está no ar e tente novamente.");
    EXPECT_TRUE(lost.isConnectionLost());
    EXPECT_EQ(lost.message(), text);
    EXPECT_EQ(saveFailureText(lost, QStringLiteral("Erro ao gravar!")), text);
    EXPECT_TRUE(isConnectionLost(lost));
    // The engine's words stay for the log.
    EXPECT_EQ(lost.engineText(), QStringLiteral("FATAL: terminating connection"));
    EXPECT_TRUE(lost.details().contains(QLatin1String("FATAL: terminating connection")));
    EXPECT_TRUE(lost.details().contains(QLatin1String("insert into t")));

    const DbError other(QStringLiteral("Vetra_ZPDR"), QStringLiteral("23505"), QStringLiteral("duplicate key"), {});
    EXPECT_FALSE(other.isConnectionLost());
    EXPECT_EQ(saveFailureText(other, QStringLiteral("Erro ao gravar!")), QStringLiteral("Erro ao gravar!"));
    const std::runtime_error plain("falhou");
    EXPECT_FALSE(isConnectionLost(plain));
    EXPECT_EQ(saveFailureText(plain, QStringLiteral("Erro ao gravar!")), QStringLiteral("Erro ao gravar!"));

    // A server on the default port, or libpq's default host.
    EXPECT_EQ(DbError::connectionLostText(QStringLiteral("srv")),
              QStringLiteral("Não foi possível comunicar-se com o servidor de banco de dados srv. "
                             "Verifique se o servidor está no ar e tente novamente."));
    EXPECT_EQ(DbError::connectionLostText({}),
              QStringLiteral("Não foi possível comunicar-se com o servidor de banco de dados. "
                             "Verifique se o servidor está no ar e tente novamente."));
}

TEST(LostServerText, TheServerIsNamedByHostAndAPortOffTheDefault)
{
    ConnectionParams p;
    p.engine = Engine::Postgres;
    p.host = QStringLiteral("db.example");
    p.database = QStringLiteral("x");
    Database a(QStringLiteral("tst_nome_a"), p);
    EXPECT_EQ(a.serverName(), QStringLiteral("db.example"));
    p.port = 5432;
    Database b(QStringLiteral("tst_nome_b"), p);
    EXPECT_EQ(b.serverName(), QStringLiteral("db.example"));
    p.port = 6543;
    Database c(QStringLiteral("tst_nome_c"), p);
    EXPECT_EQ(c.serverName(), QStringLiteral("db.example:6543"));
    ConnectionParams lite;
    lite.database = QStringLiteral(":memory:");
    Database d(QStringLiteral("tst_nome_d"), lite);
    EXPECT_EQ(d.serverName(), QString());
}

} // namespace
