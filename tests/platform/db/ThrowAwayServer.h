#pragma once
// A PostgreSQL server of the test's own, to stop and restart at will: the run's shared server
// serves many test processes at once and must stay up. Started as scripts/pg-test-server.sh starts
// the shared one (as the postgres user when run by root), on a free port of 127.0.0.1.

#include "platform/db/ConnectionParams.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vetra::test {

class ThrowAwayServer
{
public:
    // Creates the cluster and starts it; throws std::runtime_error when either fails.
    ThrowAwayServer();
    // Stops the server at once and removes its folder.
    ~ThrowAwayServer();
    ThrowAwayServer(const ThrowAwayServer &) = delete;
    ThrowAwayServer &operator=(const ThrowAwayServer &) = delete;

    // Each waits until the server is down or accepts connections (pg_ctl -w); stop() ends every
    // session as a fast shutdown does. Throw std::runtime_error on failure.
    void stop();
    void start();
    void restart();
    bool isRunning() const { return m_running; }

    int port() const { return m_port; }
    // A connection to database on this server, as the superuser.
    db::ConnectionParams params(const QString &database = QStringLiteral("postgres")) const;

private:
    // Runs a server program (as postgres when root); its output, or throws with it.
    QString run(const QString &program, const QStringList &arguments, bool mustSucceed = true) const;
    bool tryStart();

    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    int m_port = 0;
    bool m_running = false;
};

} // namespace vetra::test
