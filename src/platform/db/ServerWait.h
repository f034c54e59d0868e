#pragma once
// Waiting for a PostgreSQL server, bounded. A server that stops answering (a dropped network, a
// firewall, a hung host) keeps its socket open or leaves it to the kernel for minutes. So every
// wait of the driver (PgDriver.h) for its server is watched, on the thread that issued the
// statement: it polls the connection's socket, and costs nothing more while the answer comes
// soon. Once it has gone unanswered for probeAfter, the server is asked with a fresh short
// connection attempt (PQpingParams, on a thread of the watch) whether it still answers, and again
// every probeEvery while the wait goes on; a server that does not answer has the connection
// abandoned (its socket shut down), which the Database reports as a lost server. Opening a
// connection is watched the same way.
//
// A server that answers may still keep a statement waiting (a lock, a big report). Where a wait
// indicator is installed for the thread, the wait is shown after indicatorAfter: the indicator's
// event loop then serves the socket on that same thread until the answer comes, and the user may
// cancel the statement on the server (or give a connection attempt up). The database layer has no
// widgets: platform/ui implements the indicator and the application installs it.

#include <QString>
#include <chrono>
#include <functional>

namespace vetra::db {

struct ServerWaitTimes
{
    std::chrono::milliseconds indicatorAfter{2000};
    std::chrono::milliseconds probeAfter{4000};
    std::chrono::milliseconds probeEvery{5000};
    // How long one probe waits for the server (libpq's connect_timeout, which takes 2 at least).
    int probeTimeoutSeconds = 4;
};

ServerWaitTimes serverWaitTimes();
void setServerWaitTimes(const ServerWaitTimes &times);

// A statement the program waits for, as the indicator sees it.
class PendingStatement
{
public:
    virtual ~PendingStatement() = default;
    // The server as a lost connection names it (Database::serverName()).
    virtual QString serverName() const = 0;
    // Asks the server to cancel the statement, from a thread of its own; returns at once. The
    // wait goes on until the statement has ended (cancelled, or done before the request came). A
    // connection attempt is given up at once.
    virtual void cancel() = 0;
    // notify runs once, on any thread, when the wait is over (at once when it already is);
    // an empty function withdraws it.
    virtual void whenFinished(std::function<void()> notify) = 0;
    virtual bool finished() const = 0;
};

class WaitIndicator
{
public:
    virtual ~WaitIndicator() = default;
    // Shows that the program waits for statement's server and returns once it has finished. Runs
    // on the thread the indicator was installed from, which must run an event loop meanwhile.
    virtual void wait(PendingStatement &statement) = 0;
};

// Installs indicator for the statements issued on the calling thread; nullptr removes it.
void setWaitIndicator(WaitIndicator *indicator);

} // namespace vetra::db
