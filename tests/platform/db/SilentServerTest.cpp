// A PostgreSQL server that stops answering without closing anything (a dropped network, a hung
// host): a relay between the program and a server of the test's own stops forwarding while
// keeping its sockets open, as such a link does, so TCP itself notices nothing. And a statement
// that waits on a live server (a row lock) shown by the wait indicator, whose Cancelar cancels it
// on the server. And the server's side: a session whose workstation went quiet inside a
// transaction is ended by the server itself, its locks with it.

#include "ThrowAwayServer.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/ServerWait.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ServerWaitIndicator.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QLabel>
#include <QPushButton>
#include <arpa/inet.h>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vetra::db;
using vetra::test::ThrowAwayServer;

namespace {

// Forwards connections from a port of 127.0.0.1 to the server's. Stopped, it forwards nothing and
// answers nothing, but keeps every socket open and still accepts connections (the kernel does),
// as a link that stopped carrying packets looks from a program that does not probe.
class Relay
{
public:
    explicit Relay(int targetPort) : m_target(targetPort)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = loopback(0);
        socklen_t len = sizeof addr;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
            || ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) != 0
            || ::pipe(m_wake) != 0)
            throw std::runtime_error("the relay cannot listen");
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { loop(); });
    }
    ~Relay()
    {
        command(Command::Quit);
        m_thread.join();
        for (const Pair &p : m_pairs) {
            ::close(p.client);
            ::close(p.server);
        }
        for (int fd : m_parked)
            ::close(fd);
        ::close(m_listen);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }

    int port() const { return m_port; }
    // Each returns once the relay's thread has taken it: nothing is forwarded after stop().
    void stop() { command(Command::Stop); }
    void resume() { command(Command::Resume); }

private:
    enum class Command { None, Stop, Resume, Quit };
    struct Pair
    {
        int client;
        int server;
    };

    static sockaddr_in loopback(int port)
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(quint16(port));
        return addr;
    }

    void command(Command c)
    {
        std::unique_lock<std::mutex> held(m_mutex);
        m_command = c;
        const char byte = 1;
        if (::write(m_wake[1], &byte, 1) != 1)
            throw std::runtime_error("the relay cannot be woken");
        m_taken.wait(held, [this] { return m_command == Command::None; });
    }

    void loop()
    {
        bool forwarding = true;
        for (;;) {
            std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
            if (forwarding) {
                for (const Pair &p : m_pairs) {
                    fds.push_back({p.client, POLLIN, 0});
                    fds.push_back({p.server, POLLIN, 0});
                }
            }
            if (::poll(fds.data(), fds.size(), -1) < 0)
                continue;
            if (fds[0].revents) {
                char byte;
                (void)::read(m_wake[0], &byte, 1);
                std::lock_guard<std::mutex> held(m_mutex);
                if (m_command == Command::Quit) {
                    m_command = Command::None;
                    m_taken.notify_all();
                    return;
                }
                forwarding = m_command == Command::Resume ? true : m_command == Command::Stop ? false : forwarding;
                m_command = Command::None;
                m_taken.notify_all();
                continue;
            }
            if (fds[1].revents)
                accept(forwarding);
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents)
                    continue;
                Pair &p = m_pairs[(i - 2) / 2];
                const bool fromClient = (i - 2) % 2 == 0;
                if (!pass(fromClient ? p.client : p.server, fromClient ? p.server : p.client))
                    p.client = -p.client - 1; // marked: closed below
            }
            for (auto it = m_pairs.begin(); it != m_pairs.end();) {
                if (it->client < 0) {
                    ::close(-it->client - 1);
                    ::close(it->server);
                    it = m_pairs.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    void accept(bool forwarding)
    {
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            return;
        if (!forwarding) {
            m_parked.push_back(client); // held open, never answered
            return;
        }
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in addr = loopback(m_target);
        if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(client);
            if (server >= 0)
                ::close(server);
            return;
        }
        m_pairs.push_back({client, server});
    }

    static bool pass(int from, int to)
    {
        char buffer[65536];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        for (ssize_t sent = 0; sent < n;) {
            const ssize_t w = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            sent += w;
        }
        return true;
    }

    int m_target;
    int m_port = 0;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::vector<Pair> m_pairs;
    std::vector<int> m_parked;
    std::mutex m_mutex;
    std::condition_variable m_taken;
    Command m_command = Command::None;
    std::thread m_thread;
};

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

INSTANTIATE_TEST_SUITE_P(Thread, SilentServerAnyThread, ::testing::Values(false, true),
                         [](const auto &param) { return param.param ? "WithIndicator" : "WithoutIndicator"; });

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

} // namespace
