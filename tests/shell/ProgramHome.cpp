/*
 * Implements the shell test helpers. ProgramHome owns a temporary folder and points VETRA_HOME at
 * it for its lifetime, restoring the earlier state when destroyed, and builds paths, folders and
 * files beneath it. pgServer reads the host, port and user of the run's PostgreSQL server from a
 * small file in the folder named by VETRA_TEST_PG_DIR. uniqueName builds names that differ between
 * calls and between processes.
 */
#include "ProgramHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <stdexcept>

namespace vetra::test {

// Presence and value are saved before the body replaces the variable; keeping presence apart lets
// the destructor tell an unset variable from one set to empty.
ProgramHome::ProgramHome()
    : m_had(qEnvironmentVariableIsSet("VETRA_HOME")), m_saved(qgetenv("VETRA_HOME"))
{
    // A folder that could not be made throws, so no test runs with VETRA_HOME pointing nowhere.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for the program folder");
    qputenv("VETRA_HOME", QFile::encodeName(m_dir.path()));
}

ProgramHome::~ProgramHome()
{
    if (m_had)
        qputenv("VETRA_HOME", m_saved);
    else
        qunsetenv("VETRA_HOME");
}

QString ProgramHome::file(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QString ProgramHome::mkdir(const QString &relative) const
{
    const QString p = file(relative);
    if (!QDir().mkpath(p))
        throw std::runtime_error("cannot create " + p.toStdString());
    return p;
}

void ProgramHome::write(const QString &relative, const QByteArray &bytes) const
{
    const QString p = file(relative);
    // The parent folder's result is unchecked; a failure there shows up as the open below failing.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // A short write fails just as a failed open does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + p.toStdString());
}

db::ConnectionParams pgServer(const QString &database)
{
    const QString connFile = qEnvironmentVariable("VETRA_TEST_PG_DIR") + QStringLiteral("/conn");
    QFile f(connFile);
    if (!qEnvironmentVariableIsSet("VETRA_TEST_PG_DIR") || !f.open(QIODevice::ReadOnly))
        throw std::runtime_error("PostgreSQL test server not available: " + connFile.toStdString()
                                 + " is missing. Run the tests through ctest.");
    // simplified() collapses newlines and repeated spaces, so the file must hold exactly three
    // words: host, port and user.
    const QStringList parts = QString::fromUtf8(f.readAll()).simplified().split(QLatin1Char(' '));
    if (parts.size() != 3)
        throw std::runtime_error("malformed " + connFile.toStdString());
    db::ConnectionParams p;
    p.engine = db::Engine::Postgres;
    p.host = parts.at(0);
    // toInt gives 0 for a port that is not a number.
    p.port = parts.at(1).toInt();
    p.user = parts.at(2);
    p.database = database;
    return p;
}

QString pgServerName()
{
    const db::ConnectionParams p = pgServer();
    return p.host + QLatin1Char(':') + QString::number(p.port);
}

QString uniqueName(const QString &prefix)
{
    // The static counter separates calls within one process, the pid separates processes, and 16
    // random bits, printed as four hex digits, separate a reused pid; prefix "t" gives
    // "t_<pid>_1_<4 hex digits>".
    static int seq = 0;
    return QStringLiteral("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(++seq)
        .arg(QRandomGenerator::global()->generate() & 0xffff, 4, 16, QLatin1Char('0'));
}

} // namespace vetra::test
