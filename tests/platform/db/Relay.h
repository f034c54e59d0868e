#pragma once
// A relay between the program and a PostgreSQL server of the test's, on a port of 127.0.0.1.
// Stopped, it forwards nothing and answers nothing, but keeps every socket open and still accepts
// connections (the kernel does), as a link that stopped carrying packets looks from a program that
// does not probe. It also reads the protocol messages the program sends, so a test can count the
// round trips a statement costs and see what travelled in the statement's text.

#include <QByteArray>
#include <QList>
#include <condition_variable>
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
    bool pass(Pair &pair, bool fromClient);
    void read(Pair &pair, const char *data, size_t size);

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
    std::thread m_thread;
};

} // namespace vetra::test
