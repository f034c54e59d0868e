#pragma once

#include <QString>
#include <chrono>

namespace vetra::db {

enum class Engine { Sqlite, Postgres };

// How soon a PostgreSQL server ends, by itself, a session its workstation left: one idle inside a
// transaction (a save cut off midway, its row locks held) after idleInTransaction; one whose link
// went quiet once the server's keepalives have gone unanswered (keepalivesIdle, then keepalivesCount
// probes keepalivesInterval apart); a running statement's, checked every connectionCheck. Left to
// the server's defaults, such a session holds its locks until TCP gives up, two hours later.
struct SessionLimits
{
    std::chrono::milliseconds idleInTransaction{60000};
    std::chrono::seconds keepalivesIdle{10};
    std::chrono::seconds keepalivesInterval{5};
    int keepalivesCount = 3;
    std::chrono::milliseconds connectionCheck{10000};
};

// What one configuration row says about a connection.
struct ConnectionParams
{
    Engine engine = Engine::Sqlite;
    // SQLite: path of the main file; PostgreSQL: database name.
    QString database;
    QString host;
    int port = 0; // 0: the engine's default
    QString user;
    // Empty: libpq finds the password itself (password file, environment).
    QString password;
    // The workstation's name, shown by the server in its session list; harmless when empty.
    QString clientHostName;
    // 0 dirty read, 1 read committed, 2 repeatable read. PostgreSQL runs 0 and 1 as READ COMMITTED,
    // and a transaction that takes table locks as READ COMMITTED at any level (LockTable.h);
    // SQLite has one level only.
    int isolationLevel = 1;
    // For the configurator: false means close the connection after its test; it then opens again
    // on first use. Database itself does not read it.
    bool keepConnection = true;
    // "", "zsci", "padrao" or "historico": the namespace that unqualified table names resolve to.
    // Empty means the program's own tables (see Database for the exact rule per engine).
    QString defaultNamespace;
    // PostgreSQL only; the defaults end a left session within a minute.
    SessionLimits sessionLimits;
};

} // namespace vetra::db
