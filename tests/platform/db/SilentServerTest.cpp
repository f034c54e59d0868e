// A PostgreSQL server that stops answering without closing anything (a dropped network, a hung
// host): a relay between the program and a server of the test's own stops forwarding while
// keeping its sockets open, as such a link does, so TCP itself notices nothing. And a statement
// that waits on a live server (a row lock) shown by the wait indicator, whose Cancelar cancels it
// on the server. And the server's side: a session whose workstation went quiet inside a
// transaction is ended by the server itself, its locks with it. And a bulk copy between two
// connections of a server that falls silent, which ends after one watched wait as a statement does.

#include "ThrowAwayServer.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowTransfer.h"
#include "platform/db/ServerWait.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ServerWaitIndicator.h"
#include "support/MessageRecorder.h"
#include "support/Relay.h"
#include "support/uitest.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <thread>

using namespace vetra::db;
using vetra::test::Relay;
using vetra::test::ThrowAwayServer;

namespace {

class SilentServer : public ::testing::Test
{
protected:
    static void TearDownTestSuite() { server().reset(); }

    void SetUp() override
    {
        if (!server()) {
            ASSERT_NO_THROW(server() = std::make_unique<ThrowAwayServer>());
        }
        m_saved = serverWaitTimes();
        m_relay = std::make_unique<Relay>(server()->port());
        ConnectionParams params = server()->params();
        params.port = m_relay->port();
        m_db = std::make_unique<Database>(QStringLiteral("Vetra_ZPDR"), params);
        ASSERT_NO_THROW(m_db->open());
        exec(*m_db, QStringLiteral("DROP TABLE IF EXISTS tstSilencio"));
        exec(*m_db, QStringLiteral("CREATE TABLE tstSilencio (n INTEGER NOT NULL)"));
    }
    void TearDown() override
    {
        setWaitIndicator(nullptr);
        setServerWaitTimes(m_saved);
        m_db.reset();
        m_relay.reset();
    }

    static std::unique_ptr<ThrowAwayServer> &server()
    {
        static std::unique_ptr<ThrowAwayServer> s;
        return s;
    }

    static void exec(Database &db, const QString &sql)
    {
        Query q(db);
        q.setSql(sql);
        q.exec();
    }
    static QVariant value(Database &db, const QString &sql)
    {
        Query q(db);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, 0);
    }

    QString serverName() const { return QStringLiteral("127.0.0.1:%1").arg(m_relay->port()); }

    // The DbError that action throws; fails the test when it throws none.
    static std::unique_ptr<DbError> errorOf(const std::function<void()> &action, const char *what)
    {
        try {
            action();
        } catch (const DbError &e) {
            return std::make_unique<DbError>(e);
        }
        ADD_FAILURE() << what << ": no error";
        return nullptr;
    }

    void expectLost(const std::function<void()> &action, const char *what)
    {
        const std::unique_ptr<DbError> e = errorOf(action, what);
        ASSERT_TRUE(e) << what;
        EXPECT_TRUE(e->isConnectionLost()) << what << ": " << e->what();
        EXPECT_EQ(e->message(), DbError::connectionLostText(serverName())) << what;
    }

    // Probes soon and often; each probe waits libpq's least.
    static void probeQuickly(bool withIndicator)
    {
        ServerWaitTimes t;
        t.indicatorAfter = std::chrono::milliseconds(withIndicator ? 0 : 60000);
        t.probeAfter = std::chrono::milliseconds(100);
        t.probeEvery = std::chrono::milliseconds(300);
        t.probeTimeoutSeconds = 2;
        setServerWaitTimes(t);
    }

    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<Database> m_db;
    ServerWaitTimes m_saved;
};

// With the indicator too: the statement then runs on the connection's own thread.
class SilentServerAnyThread : public SilentServer, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SilentServerAnyThread, AReadFailsAsALostServerAndWorksOnceTheServerAnswersAgain)
{
    probeQuickly(GetParam());
    vetra::ui::ServerWaitIndicator indicator;
    if (GetParam())
        setWaitIndicator(&indicator);
    exec(*m_db, QStringLiteral("insert into tstSilencio (n) values (1)"));
    m_relay->stop();
    // A read is not tried again on a server that did not answer: one failure, as the first.
    expectLost([&] { value(*m_db, QStringLiteral("select count(*) from tstSilencio")); }, "read");
    m_relay->resume();
    QVariant rows;
    EXPECT_NO_THROW(rows = value(*m_db, QStringLiteral("select count(*) from tstSilencio")));
    EXPECT_EQ(rows.toInt(), 1);
}

TEST_P(SilentServerAnyThread, AWriteInsideATransactionIsRolledBack)
{
    probeQuickly(GetParam());
    vetra::ui::ServerWaitIndicator indicator;
    if (GetParam())
        setWaitIndicator(&indicator);
    {
        Transaction tx(*m_db);
        exec(*m_db, QStringLiteral("insert into tstSilencio (n) values (1)"));
        m_relay->stop();
        expectLost([&] { exec(*m_db, QStringLiteral("insert into tstSilencio (n) values (2)")); }, "write");
        // The commit is refused without reaching the server.
        expectLost([&] { tx.commit(); }, "commit");
    }
    EXPECT_FALSE(m_db->inTransaction());
    m_relay->resume();
    QVariant rows;
    EXPECT_NO_THROW(rows = value(*m_db, QStringLiteral("select count(*) from tstSilencio")));
    EXPECT_EQ(rows.toInt(), 0);
    EXPECT_NO_THROW(exec(*m_db, QStringLiteral("insert into tstSilencio (n) values (3)")));
    EXPECT_EQ(value(*m_db, QStringLiteral("select count(*) from tstSilencio")).toInt(), 1);
}

// Rows read with QSqlQuery::next() outside the layer, as the exports read them: each wait for the
// next rows is watched too.
TEST_P(SilentServerAnyThread, AnExportWhoseServerFallsSilentMidwayEndsWithTheLostServer)
{
    probeQuickly(GetParam());
    vetra::ui::ServerWaitIndicator indicator;
    if (GetParam())
        setWaitIndicator(&indicator);
    constexpr int total = 300000;
    QSqlQuery rows = m_db->run(SqlStatement(QStringLiteral("select g, repeat('x', 400) as texto from generate_series(1, %1) g")
                                                .arg(total)),
                               {});
    int read = 0;
    // Stopped from another thread: the relay may be in the middle of handing this one rows.
    std::thread stopper;
    expectLost(
        [&] {
            while (rows.next()) {
                if (++read == 1000)
                    stopper = std::thread([&] { m_relay->stop(); });
            }
            if (rows.lastError().isValid())
                throw m_db->failure(rows, QStringLiteral("export"));
        },
        "export");
    if (stopper.joinable())
        stopper.join();
    EXPECT_GE(read, 1000);
    EXPECT_LT(read, total);
    rows = QSqlQuery();
    m_relay->resume();
    QVariant count;
    EXPECT_NO_THROW(count = value(*m_db, QStringLiteral("select count(*) from tstSilencio")));
    EXPECT_EQ(count.toInt(), 0);
}

// The connection is lost to a silent server, and the next action opens it again while the server
// is still silent: the attempt is watched as a statement is, shown after the indicator's wait, and
// ends with the lost server.
TEST_P(SilentServerAnyThread, OpeningAgainWhileTheServerIsStillSilentEndsWithTheLostServer)
{
    probeQuickly(GetParam());
    vetra::ui::ServerWaitIndicator indicator;
    if (GetParam())
        setWaitIndicator(&indicator);
    m_relay->stop();
    expectLost([&] { value(*m_db, QStringLiteral("select count(*) from tstSilencio")); }, "read");
    // The window as the user sees it, left alone until the wait ends by itself.
    struct Recorder final : WaitIndicator
    {
        vetra::ui::ServerWaitIndicator shown;
        QStringList servers;
        void wait(PendingStatement &statement) override
        {
            servers << statement.serverName();
            shown.wait(statement);
        }
    } recorder;
    if (GetParam())
        setWaitIndicator(&recorder);
    expectLost([&] { value(*m_db, QStringLiteral("select count(*) from tstSilencio")); }, "reopen");
    EXPECT_FALSE(m_db->isOpen());
    EXPECT_EQ(recorder.servers, GetParam() ? QStringList{serverName()} : QStringList());
    setWaitIndicator(nullptr);
    m_relay->resume();
    QVariant count;
    EXPECT_NO_THROW(count = value(*m_db, QStringLiteral("select count(*) from tstSilencio")));
    EXPECT_EQ(count.toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Thread, SilentServerAnyThread, ::testing::Values(false, true),
                         [](const auto &param) { return param.param ? "WithIndicator" : "WithoutIndicator"; });

// A bulk copy between two connections of one server (the larval archive's into the history
// database) that falls silent ends with the lost server after one watched wait, as a statement
// does: the wait that finds the server silent gives the other connection up with its own, rather
// than that one waiting for a verdict of its own. Each wait given up costs the watch one probe,
// which the stopped relay holds unanswered.
struct SilentCopyCase
{
    const char *name;
    // The message the program sends after which the relay falls silent.
    std::function<bool(const Relay::Message &)> at;
};

void PrintTo(const SilentCopyCase &c, std::ostream *os)
{
    *os << c.name;
}

class SilentServerCopy : public SilentServer, public ::testing::WithParamInterface<SilentCopyCase>
{
};

TEST_P(SilentServerCopy, EndsWithTheLostServerAfterOneWatchedWait)
{
    const vetra::test::ProbedWaits probed;
    Database target(QStringLiteral("SQLSRVZZOO_Pesq"), m_db->params());
    ASSERT_EQ(value(target, QStringLiteral("select 1")).toInt(), 1);
    m_relay->stopAt(GetParam().at);
    {
        Transaction tx(target);
        expectLost(
            [&] {
                copyPostgresRows(*m_db, QStringLiteral("select g from generate_series(1, 2000000) g"), target,
                                 QStringLiteral("tstSilencio"), {QStringLiteral("n")});
            },
            "copy");
        EXPECT_EQ(m_relay->heldUnanswered(), 1);
        // The target's connection went with the source's: its transaction is gone.
        expectLost([&] { tx.commit(); }, "commit");
    }
    m_relay->resume();
    // Both open again, and nothing of the copy was kept.
    QVariant rows;
    EXPECT_NO_THROW(rows = value(target, QStringLiteral("select count(*) from tstSilencio")));
    EXPECT_EQ(rows.toInt(), 0);
    EXPECT_NO_THROW(rows = value(*m_db, QStringLiteral("select 1")));
    EXPECT_EQ(rows.toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Copy, SilentServerCopy,
    ::testing::Values(
        // The source's rows never come.
        SilentCopyCase{"WhenTheSourceIsAsked",
                       [](const Relay::Message &m) { return m.type == 'Q' && m.body.startsWith("COPY ("); }},
        // Rows have gone into the target.
        SilentCopyCase{"HalfWay", [n = 0](const Relay::Message &m) mutable { return m.type == 'd' && ++n == 20000; }}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(SilentServer, CancelarOfTheWaitIndicatorCancelsTheStatementOnTheServer)
{
    exec(*m_db, QStringLiteral("insert into tstSilencio (n) values (1)"));
    Database blocker(QStringLiteral("Vetra_ZPDR_2"), server()->params());
    auto hold = std::make_unique<Transaction>(blocker);
    exec(blocker, QStringLiteral("select n from tstSilencio for update"));

    ServerWaitTimes t;
    t.indicatorAfter = std::chrono::milliseconds(100);
    t.probeAfter = std::chrono::milliseconds(100);
    t.probeEvery = std::chrono::milliseconds(300);
    t.probeTimeoutSeconds = 60; // the server answers: probes go on and find it there
    setServerWaitTimes(t);
    vetra::ui::ServerWaitIndicator indicator;
    setWaitIndicator(&indicator);

    bool shown = false;
    std::unique_ptr<DbError> nested;
    vetra::test::whenModalShown([&](QWidget *w) {
        ASSERT_EQ(w->objectName(), QStringLiteral("ServerWaitIndicator"));
        shown = true;
        auto *text = w->findChild<QLabel *>(QStringLiteral("lblAguarda"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), QStringLiteral("Aguardando resposta do servidor de banco de dados %1…").arg(serverName()));
        // The connection is busy: a statement issued from the window's event loop does not run.
        nested = errorOf([&] { value(*m_db, QStringLiteral("select 1")); }, "nested");
        auto *cancel = w->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
        cancel->click();
    });
    const std::unique_ptr<DbError> e =
        errorOf([&] { value(*m_db, QStringLiteral("select n from tstSilencio for update")); }, "locked read");
    setWaitIndicator(nullptr);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(nested);
    EXPECT_FALSE(nested->isConnectionLost());
    EXPECT_EQ(nested->message(),
              QStringLiteral("O programa ainda aguarda a resposta do servidor de banco de dados a um comando anterior."));

    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isWaitCancelled()) << e->what();
    EXPECT_EQ(e->message(), QStringLiteral("A espera pela resposta do servidor de banco de dados %1 foi cancelada. "
                                           "A operação não foi concluída.")
                                .arg(serverName()));
    // Cancelled on the server: nothing waits for the lock any more, while the blocker holds it.
    EXPECT_EQ(value(blocker, QStringLiteral("select count(*) from pg_locks where not granted")).toInt(), 0);
    hold.reset();
    // The failure reaches the user as a failed action.
    vetra::test::MessageRecorder recorder;
    vetra::ui::Application::showError(*e);
    ASSERT_EQ(recorder.entries().size(), 1);
    EXPECT_EQ(recorder.entries().front().kind, vetra::ui::MessageService::Kind::Warning);
    EXPECT_EQ(recorder.entries().front().text, e->message());
    // The connection goes on.
    EXPECT_EQ(value(*m_db, QStringLiteral("select count(*) from tstSilencio")).toInt(), 1);
}

TEST_F(SilentServer, ACancelledWriteInsideATransactionLeavesNothing)
{
    Database blocker(QStringLiteral("Vetra_ZPDR_2"), server()->params());
    auto hold = std::make_unique<Transaction>(blocker);
    exec(blocker, QStringLiteral("LOCK TABLE tstSilencio IN SHARE MODE"));
    ServerWaitTimes t;
    t.indicatorAfter = std::chrono::milliseconds(100);
    t.probeAfter = std::chrono::minutes(1);
    setServerWaitTimes(t);
    vetra::ui::ServerWaitIndicator indicator;
    setWaitIndicator(&indicator);
    vetra::test::whenModalShown([](QWidget *w) {
        // Escape is Cancelar.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    std::unique_ptr<DbError> e;
    {
        Transaction tx(*m_db);
        exec(*m_db, QStringLiteral("create table tstSilencioNova (n integer)"));
        e = errorOf([&] { exec(*m_db, QStringLiteral("insert into tstSilencio (n) values (5)")); }, "locked write");
    }
    setWaitIndicator(nullptr);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isWaitCancelled()) << e->what();
    EXPECT_FALSE(m_db->inTransaction());
    hold.reset();
    EXPECT_EQ(value(*m_db, QStringLiteral("select count(*) from tstSilencio")).toInt(), 0);
    EXPECT_EQ(value(*m_db, QStringLiteral("select count(*) from pg_tables where tablename = 'tstsilencionova'")).toInt(), 0);
}

TEST_F(SilentServer, EachSessionTellsTheServerHowSoonToEndItOnceItsWorkstationIsGone)
{
    // The defaults: a session idle in a transaction or on a quiet link ends within a minute.
    const struct
    {
        const char *name;
        const char *setting; // in the setting's own unit (pg_settings)
    } cases[] = {
        {"idle_in_transaction_session_timeout", "60000"}, {"tcp_keepalives_idle", "10"},
        {"tcp_keepalives_interval", "5"}, {"tcp_keepalives_count", "3"},
        {"client_connection_check_interval", "10000"}, {"client_min_messages", "warning"},
    };
    for (const auto &c : cases) {
        Query q(*m_db);
        q.setSql(QStringLiteral("select setting from pg_settings where name = :pname"));
        q.bind(QStringLiteral("pname"), QString::fromLatin1(c.name));
        q.open();
        EXPECT_EQ(q.field(0).asString(), QLatin1String(c.setting)) << c.name;
    }
}

TEST_F(SilentServer, AWorkstationCutOffInsideATransactionLeavesNoLockBehind)
{
    exec(*m_db, QStringLiteral("insert into tstSilencio (n) values (1)"));
    ConnectionParams params = m_db->params();
    params.sessionLimits.idleInTransaction = std::chrono::seconds(2);
    Database cutOff(QStringLiteral("Vetra_ZPDR_Cortada"), params);
    const int session = value(cutOff, QStringLiteral("select pg_backend_pid()")).toInt();
    Database other(QStringLiteral("Vetra_ZPDR_2"), server()->params());
    // A regression waits for the lock without end: it fails here instead.
    exec(other, QStringLiteral("SET statement_timeout TO '60s'"));
    {
        Transaction tx(cutOff);
        exec(cutOff, QStringLiteral("update tstSilencio set n = 2"));
        m_relay->stop();
        // Another workstation changing the same row waits until the server ends the quiet session.
        ASSERT_NO_THROW(exec(other, QStringLiteral("update tstSilencio set n = 3")));
        EXPECT_EQ(value(other, QStringLiteral("select n from tstSilencio")).toInt(), 3);
        const auto sessionsLeft = [&] {
            Query q(other);
            q.setSql(QStringLiteral("select count(*) from pg_stat_activity where pid = :ppid"));
            q.bind(QStringLiteral("ppid"), session);
            q.open();
            return q.field(0).asInt();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return sessionsLeft() == 0; }, 60000));
        // Back on the link, the workstation learns that its save did not happen.
        m_relay->resume();
        const std::unique_ptr<DbError> e = errorOf([&] { tx.commit(); }, "commit");
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->isConnectionLost()) << e->what();
        EXPECT_EQ(e->message(), DbError::connectionLostText(serverName()));
    }
    EXPECT_FALSE(cutOff.inTransaction());
    EXPECT_EQ(value(cutOff, QStringLiteral("select n from tstSilencio")).toInt(), 3);
}

TEST_F(SilentServer, CancelarGivesUpOpeningAgain)
{
    ServerWaitTimes t;
    t.indicatorAfter = std::chrono::milliseconds(100);
    t.probeAfter = std::chrono::minutes(1); // only the user ends this wait
    setServerWaitTimes(t);
    m_db->close();
    m_relay->stop();
    vetra::ui::ServerWaitIndicator indicator;
    setWaitIndicator(&indicator);
    vetra::test::whenModalShown([](QWidget *w) {
        auto *cancel = w->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        ASSERT_TRUE(cancel);
        cancel->click();
    });
    const std::unique_ptr<DbError> e = errorOf([&] { value(*m_db, QStringLiteral("select 1")); }, "open");
    setWaitIndicator(nullptr);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isWaitCancelled()) << e->what();
    EXPECT_EQ(e->message(), DbError::waitCancelledText(serverName()));
    EXPECT_FALSE(m_db->isOpen());
    m_relay->resume();
    EXPECT_EQ(value(*m_db, QStringLiteral("select 1")).toInt(), 1);
}

} // namespace
