#pragma once
// The driver's side of ServerWait.h: one wait for a PostgreSQL connection's socket, watched.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

struct pg_conn;

namespace vetra::db {

struct ServerTarget
{
    pg_conn *conn = nullptr;
    QByteArray host; // empty: libpq's default
    QByteArray port; // empty: libpq's default
    QString name;    // as the user reads it
};

// What a step of libpq's non-blocking work needs next from the socket.
enum class SocketNeed { Done, Read, ReadWrite };

struct ServerWaitRequest
{
    // Opening the connection: Cancelar gives the attempt up, and libpq may change sockets on the way.
    bool connecting = false;
    // The statement's answer is not wanted: the server is asked to cancel it before the wait.
    bool cancelFirst = false;
    // When the wait is given up as too long (a connection attempt's connect_timeout).
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct ServerWaitOutcome
{
    bool abandoned = false; // the server did not answer a probe: the socket was shut down
    bool cancelled = false; // the user asked for the statement (or the attempt) to be cancelled
    bool timedOut = false;  // the request's deadline passed
};

// PQpingParams' answers (libpq-fe.h's PGPing).
namespace pgping {
constexpr int ok = 0;
constexpr int reject = 1; // the server refuses connections now (starting, stopping)
constexpr int noResponse = 2;
constexpr int noAttempt = 3;
} // namespace pgping

// PQpingParams on host and port (empty: libpq's defaults), waiting at most timeoutSeconds (2 at
// least).
int pingServer(const QByteArray &host, const QByteArray &port, int timeoutSeconds);

// Waits on the calling thread, as ServerWait.h says, for target.conn's socket as need asks, calling
// step each time it is ready, until step answers Done or the wait is given up (see the outcome).
// step does libpq's non-blocking work (flush, consume input, connect poll) and never blocks.
ServerWaitOutcome waitForServer(const ServerTarget &target, SocketNeed need, const std::function<SocketNeed()> &step,
                                const ServerWaitRequest &request = {});

} // namespace vetra::db
