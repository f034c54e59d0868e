#pragma once
// What every benchmark over the program's main database starts with.

#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace vetra::bench {

// A size the run may change through the environment (VETRA_BENCH_...).
inline int setting(const char *name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name).toInt() : fallback;
}

// The embedded main database file a fresh schema is created in, inside folder.
inline QString embeddedMainFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("zzoo01.sqlite"));
}

// The schema created in folder and the main connection (Vetra_ZPDR) opened on it.
inline std::unique_ptr<vetra::db::Database> embeddedMainDatabase(const QString &folder)
{
    vetra::db::SchemaLoader().createEmbedded(folder);
    vetra::db::ConnectionParams p;
    p.engine = vetra::db::Engine::Sqlite;
    p.database = embeddedMainFile(folder);
    return std::make_unique<vetra::db::Database>(QStringLiteral("Vetra_ZPDR"), p);
}

// Where a benchmark's embedded databases live: $VETRA_BENCH_DATA/<name> when that is set, kept
// between runs so a large volume is made once (name it after the volume's size); otherwise the
// scratch folder, gone with the run.
inline QString dataFolder(const QString &name, const QTemporaryDir &scratch)
{
    const QString kept = qEnvironmentVariable("VETRA_BENCH_DATA");
    if (kept.isEmpty())
        return scratch.path();
    const QString folder = QDir(kept).filePath(name);
    QDir().mkpath(folder);
    return folder;
}

// The PostgreSQL database of VETRA_BENCH_PG ("host port user database", as bench/run.sh sets it),
// or nothing when it is not set.
inline std::optional<vetra::db::ConnectionParams> postgresParams()
{
    const QStringList parts = qEnvironmentVariable("VETRA_BENCH_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return std::nullopt;
    vetra::db::ConnectionParams p;
    p.engine = vetra::db::Engine::Postgres;
    p.host = parts[0];
    p.port = parts[1].toInt();
    p.user = parts[2];
    p.database = parts[3];
    return p;
}

// The main connection on that PostgreSQL database, its schema applied (or completed); nullptr
// without it. Benchmarks that share one volume (the spraying ones) meet there.
inline std::unique_ptr<vetra::db::Database> postgresMainDatabase(const QString &alias)
{
    const std::optional<vetra::db::ConnectionParams> p = postgresParams();
    if (!p)
        return nullptr;
    auto db = std::make_unique<vetra::db::Database>(alias, *p);
    vetra::db::SchemaLoader().apply(*db);
    return db;
}

// The main connection on a fresh database "<database>_<suffix>" beside that one, dropped and
// created anew, schema applied (unless withSchema is false); nullptr without VETRA_BENCH_PG. For a
// benchmark whose volume needs an empty database of its own.
inline std::unique_ptr<vetra::db::Database> freshPostgresDatabase(const QString &alias, const QString &suffix,
                                                                  bool withSchema = true)
{
    std::optional<vetra::db::ConnectionParams> p = postgresParams();
    if (!p)
        return nullptr;
    const QString name = p->database + QLatin1Char('_') + suffix;
    {
        vetra::db::Database server(alias + QStringLiteral("_server"), *p);
        // A fixed name made of the run's own settings, never of data.
        server.execDirect(QStringLiteral("drop database if exists ") + name);
        server.execDirect(QStringLiteral("create database ") + name);
    }
    p->database = name;
    auto db = std::make_unique<vetra::db::Database>(alias, *p);
    if (withSchema)
        vetra::db::SchemaLoader().apply(*db);
    return db;
}

enum class Engine { Sqlite, Postgres };

// A benchmark's main database on each engine, made and filled on first use: the embedded one in
// the scratch folder (or in the kept folder keptName, see dataFolder), and on PostgreSQL a fresh
// database "<database>_<freshSuffix>" or, without a suffix, the shared one of VETRA_BENCH_PG.
// close() before the application object goes.
class EngineDatabases
{
public:
    using Fill = std::function<void(vetra::db::Database &)>;

    EngineDatabases(Fill fill, QString freshSuffix, QString keptName = {})
        : m_fill(std::move(fill)), m_freshSuffix(std::move(freshSuffix)), m_keptName(std::move(keptName))
    {
    }

    // nullptr for PostgreSQL without VETRA_BENCH_PG.
    vetra::db::Database *get(Engine engine)
    {
        if (engine == Engine::Sqlite) {
            if (!m_sqlite) {
                m_folder = m_keptName.isEmpty() ? m_scratch.path() : dataFolder(m_keptName, m_scratch);
                m_sqlite = embeddedMainDatabase(m_folder);
                m_fill(*m_sqlite);
            }
            return m_sqlite.get();
        }
        if (!m_postgresTried) {
            m_postgresTried = true;
            const QString alias = QStringLiteral("Vetra_ZPDR_pg");
            m_postgres = m_freshSuffix.isEmpty() ? postgresMainDatabase(alias) : freshPostgresDatabase(alias, m_freshSuffix);
            if (m_postgres)
                m_fill(*m_postgres);
        }
        return m_postgres.get();
    }

    // The embedded database's file, for a raw connection beside ours; made by get(Engine::Sqlite).
    QString sqliteFile() const { return embeddedMainFile(m_folder); }
    QString scratchFile(const QString &name) const { return m_scratch.filePath(name); }

    void close()
    {
        m_sqlite.reset();
        m_postgres.reset();
    }

private:
    Fill m_fill;
    QString m_freshSuffix;
    QString m_keptName;
    QTemporaryDir m_scratch;
    QString m_folder;
    std::unique_ptr<vetra::db::Database> m_sqlite;
    std::unique_ptr<vetra::db::Database> m_postgres;
    bool m_postgresTried = false;
};

// The process's resident memory now, in kB (VmRSS of /proc/self/status); 0 when unreadable.
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace vetra::bench
