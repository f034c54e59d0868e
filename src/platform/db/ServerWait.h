#pragma once
// Waiting for a PostgreSQL server, bounded. A server that stops answering (a dropped network, a
// firewall, a hung host) keeps its socket open or leaves it to the kernel for minutes, and libpq
// waits as long. So every statement a Database sends is watched: once it has gone unanswered for
// probeAfter, the server is asked with a fresh short connection attempt (PQpingParams) whether it
// still answers, and again every probeEvery while the statement waits; a server that does not
// answer has the connection abandoned (its socket shut down, so the blocked call returns), which
// the Database reports as a lost server.
//
// A server that answers may still keep a statement waiting (a lock, a big report). Where a wait
// indicator is installed, statements issued on its thread run on a thread of their own while that
// thread waits; after indicatorAfter the indicator shows the wait and lets the user cancel the
// statement on the server. The database layer has no widgets: platform/ui implements the indicator
// and the application installs it. Without one, statements run on the thread that issues them,
// still watched.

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
    // wait goes on until the statement has ended (cancelled, or done before the request came).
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
