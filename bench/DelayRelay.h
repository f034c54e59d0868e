#pragma once
// A TCP relay on 127.0.0.1 in front of a PostgreSQL server, for benchmarks that play a workstation
// on the service's network. Every byte a client sends reaches the server `delay` after it left the
// client (a delay line: bytes sent in one go, or while earlier ones are still on their way, are not
// held back twice); the answers come straight back. A client waits for each answer, so each round
// trip takes `delay` more, whatever the size of what it sends.
//
// The relay also reads the frontend side of the protocol and counts, over all its connections:
//   - round trips: the times a client sent something after the server had last spoken (what the
//     client sends before the answer comes is one trip; the Terminate that closes a session is none);
//   - statements: simple Query messages and Executes, PREPARE and DEALLOCATE excepted (a driver
//     that prepares in SQL sends the statement itself as EXECUTE);
//   - prepares: PREPARE statements and Parse messages of a named statement (the unnamed one goes
//     with its Execute);
//   - releases: DEALLOCATE statements and Close messages;
//   - sessions: startup messages, and cancel requests (each a connection of its own).
// A session the server takes to TLS or GSS encryption is relayed but no longer read.

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/prctl.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vetra::bench {

struct RelayCounts
{
    long long roundTrips = 0;
    long long statements = 0;
    long long prepares = 0;
    long long releases = 0;
    long long sessions = 0;
    long long cancels = 0;

    RelayCounts operator-(const RelayCounts &o) const
    {
        return {roundTrips - o.roundTrips, statements - o.statements, prepares - o.prepares,
                releases - o.releases,     sessions - o.sessions,     cancels - o.cancels};
    }
    RelayCounts operator+(const RelayCounts &o) const
    {
        return {roundTrips + o.roundTrips, statements + o.statements, prepares + o.prepares,
                releases + o.releases,     sessions + o.sessions,     cancels + o.cancels};
    }
};

class DelayRelay
{
public:
    DelayRelay(const QString &host, int port, std::chrono::microseconds delay) : m_delay(delay)
    {
        m_upstream.sin_family = AF_INET;
        m_upstream.sin_port = htons(quint16(port));
        if (inet_pton(AF_INET, host.toLatin1().constData(), &m_upstream.sin_addr) != 1)
            throw std::runtime_error("the relay needs the server's numeric IPv4 address");
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof local;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
            || ::listen(m_listen, 64) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&local), &size) != 0)
            throw std::runtime_error("the relay cannot listen");
        m_port = ntohs(local.sin_port);
        m_accepting = std::thread([this] { acceptLoop(); });
    }

    ~DelayRelay()
    {
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_accepting.join();
        const std::lock_guard lock(m_mutex);
        for (const std::unique_ptr<Link> &link : m_links) {
            ::shutdown(link->client, SHUT_RDWR);
            ::shutdown(link->server, SHUT_RDWR);
            link->closeQueue();
        }
        for (const std::unique_ptr<Link> &link : m_links) {
            for (std::thread &t : link->threads)
                t.join();
            ::close(link->client);
            ::close(link->server);
        }
    }

    int port() const { return m_port; }

    // What the clients have sent so far, counted as above.
    RelayCounts counts() const
    {
        return {m_roundTrips.load(), m_statements.load(), m_prepares.load(),
                m_releases.load(),   m_sessions.load(),   m_cancels.load()};
    }

private:
    using Clock = std::chrono::steady_clock;

    struct Chunk
    {
        Clock::time_point due;
        std::vector<char> bytes;
    };

    // The frontend messages of one session, read as they pass whatever the chunks they come in.
    struct FrontendReader
    {
        bool startup = true;  // untyped messages (SSL/GSS/cancel requests, startup) until the startup
        char header[5] = {};
        int headerHave = 0;
        char type = 0;
        long long left = 0;   // body bytes of the current message still to come
        std::string head;     // the body's first bytes, enough to classify the message
    };

    struct Link
    {
        int client = -1;
        int server = -1;
        std::atomic<bool> serverSpoke{true};
        std::atomic<bool> awaitingEncryptionAnswer{false};
        std::atomic<bool> opaque{false}; // encrypted: nothing more to read
        FrontendReader reader;
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<Chunk> queue;
        bool closed = false;
        std::vector<std::thread> threads;

        void closeQueue()
        {
            const std::lock_guard lock(mutex);
            closed = true;
            ready.notify_all();
        }
    };

    static constexpr int kSslRequest = 80877103;
    static constexpr int kGssRequest = 80877104;
    static constexpr int kCancelRequest = 80877102;
    static constexpr std::size_t kHeadBytes = 24;

    static int bigEndian(const char *p)
    {
        return int((unsigned(uchar(p[0])) << 24) | (unsigned(uchar(p[1])) << 16) | (unsigned(uchar(p[2])) << 8)
                   | unsigned(uchar(p[3])));
    }

    // The message just read whole.
    void classify(Link &link)
    {
        FrontendReader &r = link.reader;
        if (r.startup) {
            const int code = r.head.size() >= 4 ? bigEndian(r.head.data()) : 0;
            if (code == kSslRequest || code == kGssRequest)
                link.awaitingEncryptionAnswer = true;
            else if (code == kCancelRequest)
                ++m_cancels;
            else {
                r.startup = false;
                ++m_sessions;
            }
            return;
        }
        switch (r.type) {
        case 'Q': {
            std::size_t i = 0;
            while (i < r.head.size() && std::isspace(uchar(r.head[i])))
                ++i;
            const auto startsWith = [&](const char *word) {
                const std::size_t n = std::strlen(word);
                return r.head.size() - i > n && ::strncasecmp(r.head.data() + i, word, n) == 0
                    && std::isspace(uchar(r.head[i + n]));
            };
            if (startsWith("deallocate"))
                ++m_releases;
            else if (startsWith("prepare"))
                ++m_prepares;
            else
                ++m_statements;
            break;
        }
        case 'E':
            ++m_statements;
            break;
        case 'P':
            if (!r.head.empty() && r.head[0] != '\0')
                ++m_prepares;
            break;
        case 'C':
            ++m_releases;
            break;
        default:
            break;
        }
    }

    // Reads a chunk from the client; whether anything in it waits for an answer (the Terminate
    // that ends a session does not).
    bool readFrontend(Link &link, const char *p, std::size_t n)
    {
        FrontendReader &r = link.reader;
        if (link.opaque)
            return true;
        bool awaits = false;
        while (n > 0) {
            const int headerSize = r.startup ? 4 : 5;
            if (r.left == 0 && r.headerHave < headerSize) {
                r.header[r.headerHave++] = *p++;
                --n;
                awaits = awaits || r.startup || r.header[0] != 'X';
                if (r.headerHave == headerSize) {
                    r.type = r.startup ? 0 : r.header[0];
                    r.left = bigEndian(r.header + (headerSize - 4)) - 4;
                    r.head.clear();
                    if (r.left <= 0) {
                        r.left = 0;
                        r.headerHave = 0;
                        classify(link);
                    }
                }
                continue;
            }
            const std::size_t take = std::min<std::size_t>(n, std::size_t(r.left));
            if (r.head.size() < kHeadBytes)
                r.head.append(p, std::min(take, kHeadBytes - r.head.size()));
            awaits = awaits || r.startup || r.type != 'X';
            p += take;
            n -= take;
            r.left -= (long long)take;
            if (r.left == 0) {
                r.headerHave = 0;
                classify(link);
            }
        }
        return awaits;
    }

    void acceptLoop()
    {
        for (;;) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                return;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr *>(&m_upstream), sizeof m_upstream) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            const int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            const std::lock_guard lock(m_mutex);
            m_links.push_back(std::make_unique<Link>());
            Link &link = *m_links.back();
            link.client = client;
            link.server = server;
            link.threads.emplace_back([this, &link] { fromClient(link); });
            if (m_delay.count() > 0)
                link.threads.emplace_back([this, &link] { toServer(link); });
            link.threads.emplace_back([&link] { toClient(link); });
        }
    }

    static bool sendAll(int fd, const char *p, std::size_t n)
    {
        for (std::size_t sent = 0; sent < n;) {
            const ssize_t w = ::send(fd, p + sent, n - sent, MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            sent += std::size_t(w);
        }
        return true;
    }

    // The client's bytes, counted, then sent on at once or queued for their time.
    void fromClient(Link &link)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(link.client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            const auto arrived = Clock::now();
            if (readFrontend(link, buffer, std::size_t(n)) && link.serverSpoke.exchange(false))
                ++m_roundTrips;
            if (m_delay.count() == 0) {
                if (!sendAll(link.server, buffer, std::size_t(n)))
                    break;
                continue;
            }
            const std::lock_guard lock(link.mutex);
            link.queue.push_back({arrived + m_delay, std::vector<char>(buffer, buffer + n)});
            link.ready.notify_one();
        }
        if (m_delay.count() == 0)
            ::shutdown(link.server, SHUT_RDWR);
        else
            link.closeQueue();
    }

    // The delay line: each chunk leaves when its time comes.
    void toServer(Link &link)
    {
        // Wake-ups to the microsecond rather than the default 50 µs slack.
        ::prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock lock(link.mutex);
                link.ready.wait(lock, [&] { return !link.queue.empty() || link.closed; });
                if (link.queue.empty())
                    break;
                chunk = std::move(link.queue.front());
                link.queue.pop_front();
            }
            std::this_thread::sleep_until(chunk.due);
            if (!sendAll(link.server, chunk.bytes.data(), chunk.bytes.size())) {
                ::shutdown(link.client, SHUT_RDWR);
                break;
            }
        }
        ::shutdown(link.server, SHUT_RDWR);
    }

    static void toClient(Link &link)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(link.server, buffer, sizeof buffer);
            if (n <= 0)
                break;
            // The answer to an SSL or GSS request: 'S' or 'G' takes the session to encryption.
            if (link.awaitingEncryptionAnswer.exchange(false) && (buffer[0] == 'S' || buffer[0] == 'G'))
                link.opaque = true;
            link.serverSpoke = true;
            if (!sendAll(link.client, buffer, std::size_t(n)))
                break;
        }
        ::shutdown(link.client, SHUT_RDWR);
    }

    std::chrono::microseconds m_delay;
    sockaddr_in m_upstream{};
    int m_listen = -1;
    int m_port = 0;
    std::thread m_accepting;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Link>> m_links;
    std::atomic<long long> m_roundTrips{0};
    std::atomic<long long> m_statements{0};
    std::atomic<long long> m_prepares{0};
    std::atomic<long long> m_releases{0};
    std::atomic<long long> m_sessions{0};
    std::atomic<long long> m_cancels{0};
};

} // namespace vetra::bench
