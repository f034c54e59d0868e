#include "platform/db/ServerWait.h"

#include "platform/db/LibPq.h"
#include "platform/db/ServerCall.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vetra::db {

namespace {

using Clock = std::chrono::steady_clock;

struct PqWatchApi
{
    int (*socket)(const void *) = nullptr;
    int (*pingParams)(const char *const *, const char *const *, int) = nullptr;
    void *(*getCancel)(void *) = nullptr;
    int (*cancel)(void *, char *, int) = nullptr;
    void (*freeCancel)(void *) = nullptr;
};

const PqWatchApi *pqWatch()
{
    static const PqWatchApi api = [] {
        PqWatchApi found;
        libpq::resolve(found.socket, "PQsocket");
        libpq::resolve(found.pingParams, "PQpingParams");
        libpq::resolve(found.getCancel, "PQgetCancel");
        libpq::resolve(found.cancel, "PQcancel");
        libpq::resolve(found.freeCancel, "PQfreeCancel");
        return found;
    }();
    return api.socket && api.pingParams && api.getCancel && api.cancel && api.freeCancel ? &api : nullptr;
}

// One lock for the watch, every flight and the settings: they change a few times per statement.
std::mutex &watchLock()
{
    static std::mutex m;
    return m;
}

ServerWaitTimes &waitTimes()
{
    static ServerWaitTimes t;
    return t;
}

WaitIndicator *installedIndicator = nullptr;
QThread *indicatorThread = nullptr;

// One call on the server, from its start to its end; the fields are under watchLock().
struct Flight
{
    // A duplicate of the connection's socket: libpq may close its own before the call returns,
    // and the number must not reach another file then.
    int fd = -1;
    QByteArray host, port;
    int probeTimeout = 4;
    Clock::duration probeEvery{};
    Clock::time_point nextProbe;
    bool callDone = false;
    bool abandoned = false;
    bool cancelled = false;
    bool cancelRunning = false;
    void *cancelRequest = nullptr; // PGcancel, taken before the call leaves this thread
    std::condition_variable changed;
    std::function<void()> onFinished;
    bool finishNotified = false;

    // A cancel request still on its way could reach the next statement on the connection.
    bool finished() const { return callDone && (!cancelRunning || abandoned); }
    void noteChange()
    {
        changed.notify_all();
        if (finished() && onFinished && !finishNotified) {
            finishNotified = true;
            onFinished();
        }
    }
};

// Probes the servers of the flights that wait too long. One thread for the program, made on
// first use and never ended (a probe may take its whole timeout).
class Watch
{
public:
    static Watch &instance()
    {
        static Watch *w = new Watch; // never destroyed: its thread may be in a probe at exit
        return *w;
    }

    // Under watchLock().
    void arm(const std::shared_ptr<Flight> &flight)
    {
        m_flights.push_back(flight);
        if (flight->nextProbe < m_sleepUntil)
            m_wake.notify_one();
    }
    void disarm(const std::shared_ptr<Flight> &flight)
    {
        m_flights.erase(std::remove(m_flights.begin(), m_flights.end(), flight), m_flights.end());
    }
    void probeSoon(Flight &flight)
    {
        flight.nextProbe = Clock::now();
        m_wake.notify_one();
    }

private:
    Watch() { std::thread([this] { loop(); }).detach(); }

    void loop()
    {
        std::unique_lock<std::mutex> held(watchLock());
        for (;;) {
            std::shared_ptr<Flight> due;
            m_sleepUntil = Clock::time_point::max();
            for (const auto &f : m_flights) {
                if (!f->finished() && !f->abandoned && f->nextProbe < m_sleepUntil) {
                    m_sleepUntil = f->nextProbe;
                    due = f;
                }
            }
            if (!due) {
                m_wake.wait(held);
                continue;
            }
            if (m_sleepUntil > Clock::now()) {
                m_wake.wait_until(held, m_sleepUntil);
                continue;
            }
            m_sleepUntil = Clock::time_point::min(); // probing: an arm need not wake this thread
            const QByteArray host = due->host, port = due->port;
            const int timeout = due->probeTimeout;
            held.unlock();
            const bool silent = pingServer(host, port, timeout) == pgping::noResponse;
            held.lock();
            if (due->finished() || due->abandoned)
                continue;
            if (silent) {
                // The socket stays open until the call returns (or a cancel request for it is done).
                due->abandoned = true;
                ::shutdown(due->fd, SHUT_RDWR);
                due->noteChange();
            } else {
                due->nextProbe = Clock::now() + due->probeEvery;
            }
        }
    }

    std::vector<std::shared_ptr<Flight>> m_flights;
    std::condition_variable m_wake;
    Clock::time_point m_sleepUntil = Clock::time_point::max();
};

// The indicator's view of a flight.
class Pending final : public PendingStatement
{
public:
    Pending(std::shared_ptr<Flight> flight, QString server) : m_flight(std::move(flight)), m_server(std::move(server)) {}

    QString serverName() const override { return m_server; }

    void cancel() override
    {
        std::lock_guard<std::mutex> held(watchLock());
        Flight &f = *m_flight;
        if (f.cancelled || f.callDone || f.abandoned || !f.cancelRequest)
            return;
        f.cancelled = true;
        f.cancelRunning = true;
        void *request = std::exchange(f.cancelRequest, nullptr);
        // A silent server may keep PQcancel waiting: nothing waits for this thread but the flight,
        // which a probe ends when the server does not answer.
        std::thread([flight = m_flight, request] {
            char error[256];
            pqWatch()->cancel(request, error, int(sizeof error));
            pqWatch()->freeCancel(request);
            std::lock_guard<std::mutex> after(watchLock());
            flight->cancelRunning = false;
            flight->noteChange();
        }).detach();
        Watch::instance().probeSoon(f);
    }

    void whenFinished(std::function<void()> notify) override
    {
        std::lock_guard<std::mutex> held(watchLock());
        m_flight->onFinished = std::move(notify);
        m_flight->finishNotified = false;
        m_flight->noteChange();
    }

    bool finished() const override
    {
        std::lock_guard<std::mutex> held(watchLock());
        return m_flight->finished();
    }

private:
    std::shared_ptr<Flight> m_flight;
    QString m_server;
};

} // namespace

ServerWaitTimes serverWaitTimes()
{
    std::lock_guard<std::mutex> held(watchLock());
    return waitTimes();
}

void setServerWaitTimes(const ServerWaitTimes &t)
{
    std::lock_guard<std::mutex> held(watchLock());
    waitTimes() = t;
}

void setWaitIndicator(WaitIndicator *indicator)
{
    std::lock_guard<std::mutex> held(watchLock());
    installedIndicator = indicator;
    indicatorThread = indicator ? QThread::currentThread() : nullptr;
}

int pingServer(const QByteArray &host, const QByteArray &port, int timeoutSeconds)
{
    if (!pqWatch())
        return pgping::noAttempt;
    const QByteArray timeout = QByteArray::number(std::max(2, timeoutSeconds));
    std::vector<const char *> keys, values;
    if (!host.isEmpty()) {
        keys.push_back("host");
        values.push_back(host.constData());
    }
    if (!port.isEmpty()) {
        keys.push_back("port");
        values.push_back(port.constData());
    }
    keys.push_back("connect_timeout");
    values.push_back(timeout.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return pqWatch()->pingParams(keys.data(), values.data(), 0);
}

ServerThread::ServerThread() : m_thread([this] { loop(); }) {}

ServerThread::~ServerThread()
{
    {
        std::lock_guard<std::mutex> held(m_mutex);
        m_stop = true;
    }
    m_ready.notify_one();
    m_thread.join();
}

void ServerThread::start(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> held(m_mutex);
        m_task = std::move(task);
    }
    m_ready.notify_one();
}

void ServerThread::loop()
{
    std::unique_lock<std::mutex> held(m_mutex);
    for (;;) {
        m_ready.wait(held, [this] { return m_stop || m_task; });
        if (m_stop)
            return;
        std::function<void()> task = std::move(m_task);
        m_task = nullptr;
        held.unlock();
        task();
        held.lock();
    }
}

ServerCallOutcome callServer(const ServerTarget &target, std::unique_ptr<ServerThread> &thread,
                             const std::function<bool()> &call)
{
    const PqWatchApi *api = pqWatch();
    const int socket = api && target.conn ? api->socket(target.conn) : -1;
    const int fd = socket < 0 ? -1 : ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    ServerCallOutcome outcome;
    if (fd < 0) {
        outcome.result = call();
        return outcome;
    }
    auto flight = std::make_shared<Flight>();
    flight->fd = fd;
    // Closed once the flight has finished: the watch no longer touches it then.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } const closer{fd};
    flight->host = target.host;
    flight->port = target.port;
    WaitIndicator *indicator = nullptr;
    ServerWaitTimes t;
    {
        std::lock_guard<std::mutex> held(watchLock());
        t = waitTimes();
        if (installedIndicator && indicatorThread == QThread::currentThread())
            indicator = installedIndicator;
    }
    flight->probeTimeout = t.probeTimeoutSeconds;
    flight->probeEvery = t.probeEvery;
    const Clock::time_point start = Clock::now();
    flight->nextProbe = start + t.probeAfter;

    std::exception_ptr thrown;
    if (!indicator) {
        {
            std::lock_guard<std::mutex> held(watchLock());
            Watch::instance().arm(flight);
        }
        try {
            outcome.result = call();
        } catch (...) {
            thrown = std::current_exception();
        }
        std::lock_guard<std::mutex> held(watchLock());
        flight->callDone = true;
        Watch::instance().disarm(flight);
        outcome.abandoned = flight->abandoned;
    } else {
        // Taken while the connection is this thread's: libpq's cancel object for another thread.
        flight->cancelRequest = api->getCancel(target.conn);
        if (!thread)
            thread = std::make_unique<ServerThread>();
        {
            std::lock_guard<std::mutex> held(watchLock());
            Watch::instance().arm(flight);
        }
        thread->start([flight, &call, &outcome, &thrown] {
            bool result = false;
            std::exception_ptr error;
            try {
                result = call();
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard<std::mutex> held(watchLock());
            outcome.result = result;
            thrown = error;
            flight->callDone = true;
            flight->noteChange();
        });
        {
            std::unique_lock<std::mutex> held(watchLock());
            flight->changed.wait_until(held, start + t.indicatorAfter, [&] { return flight->finished(); });
        }
        if (!Pending(flight, target.name).finished()) {
            Pending pending(flight, target.name);
            indicator->wait(pending);
            pending.whenFinished({});
        }
        std::unique_lock<std::mutex> held(watchLock());
        // The indicator returns once the flight has finished; this only makes sure of it.
        flight->changed.wait(held, [&] { return flight->finished(); });
        Watch::instance().disarm(flight);
        outcome.abandoned = flight->abandoned;
        outcome.cancelled = flight->cancelled;
        if (flight->cancelRequest)
            api->freeCancel(std::exchange(flight->cancelRequest, nullptr));
    }
    if (thrown)
        std::rethrow_exception(thrown);
    return outcome;
}

} // namespace vetra::db
