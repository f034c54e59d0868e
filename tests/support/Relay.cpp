/*
 * Forwards TCP bytes on loopback between the program and a target port, on a thread of its own,
 * while decoding what the client sends as PostgreSQL protocol messages. The constructor opens a
 * listener on a port the kernel picks, plus a wake pipe, and then starts loop(). loop() polls the
 * pipe, the listener and, while forwarding, every client/server pair. Other threads steer it
 * through command(), which posts under m_mutex, wakes the pipe and waits on m_taken until the loop
 * has taken the command. m_sent, m_stopAt and m_held are shared with the test's thread and are
 * touched under m_mutex.
 */
#include "support/Relay.h"

#include <QtEndian>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vetra::test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    return addr;
}

// The start-up requests that a second, real start-up packet follows (SSLRequest, GSSENCRequest).
constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;

} // namespace

Relay::Relay(int targetPort) : m_target(targetPort)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel choose a free port; getsockname then writes the chosen one back into
    // addr.
    sockaddr_in addr = loopback(0);
    socklen_t len = sizeof addr;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) != 0
        || ::pipe(m_wake) != 0)
        throw std::runtime_error("the relay cannot listen");
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { loop(); });
}

Relay::~Relay()
{
    // The thread is joined before any descriptor is closed, so its poll never watches a closed
    // descriptor.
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

void Relay::stop()
{
    command(Command::Stop);
}

void Relay::resume()
{
    command(Command::Resume);
}

void Relay::stopAt(std::function<bool(const Message &)> at)
{
    std::lock_guard<std::mutex> held(m_mutex);
    m_stopAt = std::move(at);
}

int Relay::heldUnanswered() const
{
    std::lock_guard<std::mutex> held(m_mutex);
    return m_held;
}

QList<Relay::Message> Relay::sent() const
{
    std::lock_guard<std::mutex> held(m_mutex);
    return m_sent;
}

int Relay::roundTrips() const
{
    std::lock_guard<std::mutex> held(m_mutex);
    int n = 0;
    for (const Message &m : m_sent)
        n += m.type == 'Q' || m.type == 'S' ? 1 : 0;
    return n;
}

void Relay::clearSent()
{
    std::lock_guard<std::mutex> held(m_mutex);
    m_sent.clear();
}

void Relay::command(Command c)
{
    std::unique_lock<std::mutex> held(m_mutex);
    m_command = c;
    const char byte = 1;
    // The byte is written while m_mutex is held. The loop can only take the command once wait()
    // releases the lock, and the predicate returns at once if the loop has already taken it.
    if (::write(m_wake[1], &byte, 1) != 1)
        throw std::runtime_error("the relay cannot be woken");
    m_taken.wait(held, [this] { return m_command == Command::None; });
}

void Relay::loop()
{
    bool forwarding = true;
    for (;;) {
        // Index 0 is the wake pipe and 1 the listener, then each pair follows as client then
        // server; (i - 2) / 2 and (i - 2) % 2 map an index back to its pair and side. While
        // stopped, the pairs are left out, so their bytes wait in the kernel's buffers.
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        if (forwarding) {
            for (const Pair &p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
        }
        // A failed poll, such as one interrupted by a signal, is simply retried.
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
            // Stop and Resume set forwarding; any other command leaves it as it was.
            forwarding = m_command == Command::Resume ? true : m_command == Command::Stop ? false : forwarding;
            m_command = Command::None;
            m_taken.notify_all();
            continue;
        }
        if (fds[1].revents)
            accept(forwarding);
        for (size_t i = 2; i < fds.size() && forwarding; ++i) {
            if (!fds[i].revents)
                continue;
            Pair &p = m_pairs[(i - 2) / 2];
            bool stopHere = false;
            if (!pass(p, (i - 2) % 2 == 0, stopHere))
                p.client = -p.client - 1; // marked: closed below
            // Once stopAt's message has gone, forwarding turns false and this loop ends, leaving
            // any later ready sockets unread until resume().
            forwarding = !stopHere;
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

void Relay::accept(bool forwarding)
{
    const int client = ::accept(m_listen, nullptr, nullptr);
    if (client < 0)
        return;
    if (!forwarding) {
        m_parked.push_back(client); // held open, never answered
        // m_held is read by heldUnanswered() on the test's thread, hence the lock.
        std::lock_guard<std::mutex> held(m_mutex);
        ++m_held;
        return;
    }
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in addr = loopback(m_target);
    // When the target refuses, the client is closed as well, so the program sees its connection
    // drop.
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(client);
        if (server >= 0)
            ::close(server);
        return;
    }
    m_pairs.push_back({client, server});
}

bool Relay::pass(Pair &pair, bool fromClient, bool &stopHere)
{
    const int from = fromClient ? pair.client : pair.server;
    const int to = fromClient ? pair.server : pair.client;
    char buffer[65536];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    // The client's bytes are parsed before they are sent on, so a message is already in m_sent
    // before the server can answer it.
    if (fromClient)
        stopHere = read(pair, buffer, size_t(n));
    for (ssize_t sent = 0; sent < n;) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE, and the loop
        // repeats after partial sends.
        const ssize_t w = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        sent += w;
    }
    return true;
}

bool Relay::read(Pair &pair, const char *data, size_t size)
{
    // Read before it is forwarded: once the server answers, what asked for the answer is counted.
    pair.pending.append(data, qsizetype(size));
    bool stopHere = false;
    for (;;) {
        const QByteArray &p = pair.pending;
        if (!pair.started) {
            if (p.size() < 8)
                return stopHere;
            // A start-up packet has a 4-byte length that counts itself, then a 4-byte code. An SSL
            // or GSS request is followed by another start-up packet, so started stays false after
            // one.
            const quint32 length = qFromBigEndian<quint32>(p.constData());
            if (quint32(p.size()) < length)
                return stopHere;
            const quint32 code = qFromBigEndian<quint32>(p.constData() + 4);
            pair.started = code != kSslRequest && code != kGssRequest;
            pair.pending.remove(0, length);
            continue;
        }
        if (p.size() < 5)
            return stopHere;
        // A typed message is one type byte, then a length that counts itself but not the type. For
        // example, 'Q' with length 9 has a 5-byte body and takes 10 bytes off pending.
        const quint32 length = qFromBigEndian<quint32>(p.constData() + 1);
        if (quint32(p.size()) < length + 1)
            return stopHere;
        {
            std::lock_guard<std::mutex> held(m_mutex);
            m_sent.append({p.at(0), p.mid(5, length - 4)});
            if (m_stopAt && m_stopAt(m_sent.last())) {
                // Clearing m_stopAt makes it fire on one message only.
                m_stopAt = nullptr;
                stopHere = true;
            }
        }
        pair.pending.remove(0, length + 1);
    }
}

RelayedConnection::RelayedConnection(Relay &relay, db::Database &db) : m_db(db), m_direct(db.params())
{
    // Only the host and port change; every other parameter stays the database's own.
    db::ConnectionParams through = m_direct;
    through.host = QStringLiteral("127.0.0.1");
    through.port = relay.port();
    m_db.setParams(through);
}

RelayedConnection::~RelayedConnection()
{
    m_db.setParams(m_direct);
}

ProbedWaits::ProbedWaits() : m_saved(db::serverWaitTimes())
{
    // The times saved in m_saved are put back by the destructor.
    db::ServerWaitTimes t;
    t.indicatorAfter = std::chrono::minutes(1);
    t.probeAfter = std::chrono::seconds(1);
    t.probeEvery = std::chrono::milliseconds(300);
    t.probeTimeoutSeconds = 2;
    db::setServerWaitTimes(t);
}

ProbedWaits::~ProbedWaits()
{
    db::setServerWaitTimes(m_saved);
}

} // namespace vetra::test
