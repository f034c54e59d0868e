#pragma once
// Database's side of ServerWait.h: one call that waits for a PostgreSQL server, watched.

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vetra::db {

// The thread a Database runs its statements on while a wait indicator keeps the event loop of
// the thread that issued them going. One per Database: a statement issued while another waits
// (on another connection) must not queue behind it.
class ServerThread
{
public:
    ServerThread();
    ~ServerThread();
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    // Starts task; the caller learns of its end by the task's own means.
    void start(std::function<void()> task);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::function<void()> m_task;
    bool m_stop = false;
    std::thread m_thread;
};

struct ServerCallOutcome
{
    bool result = false;     // the call's own answer
    bool abandoned = false;  // the server did not answer a probe: the connection was shut down
    bool cancelled = false;  // the user asked the server to cancel the statement
};

struct ServerTarget
{
    void *conn = nullptr; // PGconn
    QByteArray host;      // empty: libpq's default
    QByteArray port;      // empty: libpq's default
    QString name;         // as the user reads it
};

// PQpingParams' answers (libpq-fe.h's PGPing).
namespace pgping {
constexpr int ok = 0;
constexpr int reject = 1;     // the server refuses connections now (starting, stopping)
constexpr int noResponse = 2;
constexpr int noAttempt = 3;  // also when no libpq is loaded
} // namespace pgping

// PQpingParams on host and port (empty: libpq's defaults), waiting at most timeoutSeconds (2 at
// least).
int pingServer(const QByteArray &host, const QByteArray &port, int timeoutSeconds);

// Runs call (a blocking libpq call on target.conn, through QPSQL or not) as ServerWait.h says:
// on thread while an indicator installed for this thread waits, else here. Rethrows what call
// throws. thread is made on first need.
ServerCallOutcome callServer(const ServerTarget &target, std::unique_ptr<ServerThread> &thread,
                             const std::function<bool()> &call);

} // namespace vetra::db
