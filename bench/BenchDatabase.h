#pragma once
// What every benchmark over the program's main database starts with.

#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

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
