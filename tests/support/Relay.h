#pragma once
// A relay between the program and a PostgreSQL server of the test's, on a port of 127.0.0.1.
// Stopped, it forwards nothing and answers nothing, but keeps every socket open and still accepts
// connections (the kernel does), as a link that stopped carrying packets looks from a program that
// does not probe. It also reads the protocol messages the program sends, so a test can count the
// round trips a statement costs and see what travelled in the statement's text, and can fall
// silent at a chosen message instead of at a chosen moment.

#include "platform/db/Database.h"
#include "platform/db/ServerWait.h"

#include <QByteArray>
#include <QList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vetra::test {

class Relay
{
public:
    // A message the program sent after its connection's start-up: its type byte and its body.
    struct Message
    {
        char type;
        QByteArray body;
    };

    explicit Relay(int targetPort);
    ~Relay();
    Relay(const Relay &) = delete;
    Relay &operator=(const Relay &) = delete;

    int port() const { return m_port; }
    // Each returns once the relay's thread has taken it: nothing is forwarded after stop().
    void stop();
    void resume();
    // Stops, as stop() does, once the first message the program sends from now on that at accepts
    // has been forwarded, with whatever came in the same read (at runs on the relay's thread).
    void stopAt(std::function<bool(const Message &)> at);
    // Connections taken while stopped, each held and never answered: every probe of the program's
    // wait watch and every attempt to open while the relay is silent counts one.
    int heldUnanswered() const;

    // What the program sent since the last clearSent(), in order, every connection together. A
    // round trip ends with a simple query ('Q') or with a Sync ('S') of the extended protocol.
    QList<Message> sent() const;
    int roundTrips() const;
    void clearSent();

private:
    enum class Command { None, Stop, Resume, Quit };
    struct Pair
    {
        int client;
        int server;
        bool started = false; // the start-up packet has gone: messages are typed from then on
        QByteArray pending;   // a message not yet whole
    };

    void command(Command c);
    void loop();
    void accept(bool forwarding);
    // Forwards what one side sent; false when that side is gone. stopHere: stopAt()'s message went.
    bool pass(Pair &pair, bool fromClient, bool &stopHere);
    // Reads what the program sent; true when a message stopAt() waits for is among it.
    bool read(Pair &pair, const char *data, size_t size);

    int m_target;
    int m_port = 0;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::vector<Pair> m_pairs;
    std::vector<int> m_parked;
    mutable std::mutex m_mutex;
    std::condition_variable m_taken;
    Command m_command = Command::None;
    QList<Message> m_sent;
    std::function<bool(const Message &)> m_stopAt;
    int m_held = 0;
    std::thread m_thread;
};

// db (PostgreSQL, on the relay's server) connects through relay for as long as the object lives,
// and directly again after; relay must outlive it. Either way the connection opens anew at its
// next use.
class RelayedConnection
{
public:
    RelayedConnection(Relay &relay, db::Database &db);
    ~RelayedConnection();
    RelayedConnection(const RelayedConnection &) = delete;
    RelayedConnection &operator=(const RelayedConnection &) = delete;

private:
    db::Database &m_db;
    db::ConnectionParams m_direct;
};

// The watch's times for a test whose relay falls silent, for as long as the object lives: each
// wait is probed once it has lasted a second, far longer than a live local server takes to
// answer, so that only the waits the silence holds are probed (heldUnanswered() counts them), and
// a probe gives up after libpq's least, two seconds.
class ProbedWaits
{
public:
    ProbedWaits();
    ~ProbedWaits();
    ProbedWaits(const ProbedWaits &) = delete;
    ProbedWaits &operator=(const ProbedWaits &) = delete;

private:
    db::ServerWaitTimes m_saved;
};

} // namespace vetra::test
