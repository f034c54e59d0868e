#pragma once

#include <QString>

namespace vetra::db {

enum class Engine { Sqlite, Postgres };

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
};

} // namespace vetra::db
