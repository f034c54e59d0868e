#include "platform/db/ServerWait.h"

#include "platform/db/ServerCall.h"

#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vetra::db {

namespace {

using Clock = std::chrono::steady_clock;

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

// One wait for the server, from the moment it is long (or a cancel is sent) to its end; the fields
// are under watchLock().
struct Flight
{
    // A duplicate of the connection's socket: libpq may close its own before the wait ends, and
    // the number must not reach another file then.
    int fd = -1;
    QByteArray host, port;
    int probeTimeout = 4;
    Clock::duration probeEvery{};
    Clock::time_point nextProbe;
    bool callDone = false;
    bool abandoned = false;
    bool cancelled = false;
    bool cancelRunning = false;
    bool connecting = false; // a cancel gives the connection attempt up at once
    PGcancel *cancelRequest = nullptr; // taken on the connection's thread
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

// Sends the flight's cancel request from a thread of its own; under watchLock(). A silent server
// may keep PQcancel waiting: nothing waits for that thread but the flight, which a probe ends when
// the server does not answer.
void startCancel(const std::shared_ptr<Flight> &flight, bool probeSoon)
{
    flight->cancelRunning = true;
    PGcancel *request = std::exchange(flight->cancelRequest, nullptr);
    std::thread([flight, request] {
        char error[256];
        PQcancel(request, error, int(sizeof error));
        PQfreeCancel(request);
        std::lock_guard<std::mutex> after(watchLock());
        flight->cancelRunning = false;
        flight->noteChange();
    }).detach();
    if (probeSoon)
        Watch::instance().probeSoon(*flight);
}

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
        if (f.cancelled || f.callDone || f.abandoned)
            return;
        if (f.connecting) {
            // Nothing runs on the server yet: the attempt is simply given up.
            f.cancelled = true;
            f.callDone = true;
            f.noteChange();
            return;
        }
        if (!f.cancelRequest)
            return;
        f.cancelled = true;
        startCancel(m_flight, true);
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
    return PQpingParams(keys.data(), values.data(), 0);
}


namespace {

int ceilMilliseconds(Clock::duration d)
{
    if (d <= Clock::duration::zero())
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return ms > 3600000 ? 3600000 : int(ms);
}

// A flight for the watch, from the first moment a wait is long; its socket is a duplicate of the
// connection's.
std::shared_ptr<Flight> armFlight(const ServerTarget &target, const ServerWaitTimes &t, Clock::time_point firstProbe,
                                  bool connecting)
{
    auto flight = std::make_shared<Flight>();
    flight->fd = ::fcntl(PQsocket(target.conn), F_DUPFD_CLOEXEC, 0);
    flight->host = target.host;
    flight->port = target.port;
    flight->probeTimeout = t.probeTimeoutSeconds;
    flight->probeEvery = t.probeEvery;
    flight->nextProbe = firstProbe;
    flight->connecting = connecting;
    std::lock_guard<std::mutex> held(watchLock());
    Watch::instance().arm(flight);
    return flight;
}

// libpq opens a new socket when a connection attempt moves on to the next address.
void followSocket(Flight &flight, int socket)
{
    std::lock_guard<std::mutex> held(watchLock());
    if (flight.fd >= 0)
        ::close(flight.fd);
    flight.fd = socket < 0 ? -1 : ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
}

// Ends the flight once a cancel request on its way is done (it could reach the next statement).
void finishFlight(const std::shared_ptr<Flight> &flight, ServerWaitOutcome &outcome)
{
    std::unique_lock<std::mutex> held(watchLock());
    flight->callDone = true;
    flight->noteChange();
    flight->changed.wait(held, [&] { return flight->finished(); });
    Watch::instance().disarm(flight);
    outcome.abandoned = flight->abandoned;
    outcome.cancelled = flight->cancelled;
    if (flight->cancelRequest)
        PQfreeCancel(std::exchange(flight->cancelRequest, nullptr));
    if (flight->fd >= 0)
        ::close(std::exchange(flight->fd, -1));
}

// The rest of a long wait under the indicator: the socket is served from the indicator's event
// loop on this thread until the step is done, the server is abandoned, the attempt is cancelled or
// the deadline passes.
SocketNeed waitUnderIndicator(WaitIndicator &indicator, const std::shared_ptr<Flight> &flight, const ServerTarget &target,
                              SocketNeed need, const std::function<SocketNeed()> &step, const ServerWaitRequest &request,
                              bool &timedOut)
{
    {
        std::lock_guard<std::mutex> held(watchLock());
        if (!request.connecting && !flight->cancelRequest && !flight->cancelRunning)
            flight->cancelRequest = PQgetCancel(target.conn);
    }
    const auto over = [&] {
        std::lock_guard<std::mutex> held(watchLock());
        flight->callDone = true;
        flight->noteChange();
    };
    // Notifiers are never deleted from their own signal: the replaced ones wait here.
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    QSocketNotifier *reading = nullptr;
    QSocketNotifier *writing = nullptr;
    int fd = -1;
    bool done = false;
    std::function<void()> ready;
    const auto watchSocket = [&](int socket) {
        if (reading) {
            reading->setEnabled(false);
            writing->setEnabled(false);
        }
        fd = socket;
        notifiers.push_back(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read));
        reading = notifiers.back().get();
        notifiers.push_back(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write));
        writing = notifiers.back().get();
        writing->setEnabled(need == SocketNeed::ReadWrite);
        QObject::connect(reading, &QSocketNotifier::activated, reading, [&] { ready(); });
        QObject::connect(writing, &QSocketNotifier::activated, writing, [&] { ready(); });
    };
    ready = [&] {
        if (done)
            return;
        need = step();
        const int socket = PQsocket(target.conn);
        if (need == SocketNeed::Done || socket < 0) {
            done = true;
            reading->setEnabled(false);
            writing->setEnabled(false);
            over();
            return;
        }
        if (socket != fd) {
            followSocket(*flight, socket);
            watchSocket(socket);
            return;
        }
        writing->setEnabled(need == SocketNeed::ReadWrite);
    };
    watchSocket(PQsocket(target.conn));
    QTimer deadline;
    if (request.deadline != Clock::time_point::max()) {
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &deadline, [&] {
            timedOut = true;
            done = true;
            over();
        });
        deadline.start(ceilMilliseconds(request.deadline - Clock::now()));
    }
    Pending pending(flight, target.name);
    if (!pending.finished())
        indicator.wait(pending);
    pending.whenFinished({});
    return need;
}

} // namespace

ServerWaitOutcome waitForServer(const ServerTarget &target, SocketNeed need, const std::function<SocketNeed()> &step,
                                const ServerWaitRequest &request)
{
    ServerWaitOutcome outcome;
    ServerWaitTimes t;
    WaitIndicator *indicator = nullptr;
    {
        std::lock_guard<std::mutex> held(watchLock());
        t = waitTimes();
        if (installedIndicator && indicatorThread == QThread::currentThread())
            indicator = installedIndicator;
    }
    const Clock::time_point start = Clock::now();
    const Clock::time_point probeAt = start + t.probeAfter;
    const Clock::time_point indicatorAt = indicator ? start + t.indicatorAfter : Clock::time_point::max();
    std::shared_ptr<Flight> flight;
    if (request.cancelFirst) {
        flight = armFlight(target, t, probeAt, request.connecting);
        std::lock_guard<std::mutex> held(watchLock());
        flight->cancelRequest = PQgetCancel(target.conn);
        if (flight->cancelRequest)
            startCancel(flight, false);
    }
    int fd = PQsocket(target.conn);
    while (need != SocketNeed::Done && fd >= 0) {
        if (flight) {
            std::lock_guard<std::mutex> held(watchLock());
            if (flight->abandoned || (request.connecting && flight->cancelled))
                break;
        }
        const Clock::time_point now = Clock::now();
        if (now >= request.deadline || outcome.timedOut) {
            outcome.timedOut = true;
            break;
        }
        if (!flight && now >= probeAt)
            flight = armFlight(target, t, probeAt, request.connecting);
        if (indicator && now >= indicatorAt) {
            if (!flight)
                flight = armFlight(target, t, probeAt, request.connecting);
            need = waitUnderIndicator(*indicator, flight, target, need, step, request, outcome.timedOut);
            indicator = nullptr;
            fd = PQsocket(target.conn);
            continue;
        }
        const Clock::time_point wake = std::min({flight ? Clock::time_point::max() : probeAt, indicatorAt, request.deadline});
        pollfd p{fd, short(need == SocketNeed::ReadWrite ? POLLIN | POLLOUT : POLLIN), 0};
        if (::poll(&p, 1, wake == Clock::time_point::max() ? -1 : ceilMilliseconds(wake - now)) > 0) {
            need = step();
            const int socket = PQsocket(target.conn);
            if (socket != fd && socket >= 0 && flight)
                followSocket(*flight, socket);
            fd = socket;
        }
    }
    if (flight)
        finishFlight(flight, outcome);
    return outcome;
}

} // namespace vetra::db
