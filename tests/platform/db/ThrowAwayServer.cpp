/*
 * Runs a throw-away PostgreSQL server for the tests. The constructor picks the newest installed
 * server binaries and runs initdb in a new folder under /tmp. It then starts the server on a free
 * loopback port, taking a new port on each failed attempt. Every server program goes through run,
 * which runs it as the postgres user when the test runs as root. stop, start and restart reuse the
 * same data folder and port. The destructor stops the server at once, and params gives connection
 * settings for the postgres user on that port.
 */
#include "ThrowAwayServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QVersionNumber>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vetra::test {

namespace {

// QVersionNumber compares the folder names numerically, so "16" beats "9.6", which a text
// comparison would not. Folders without initdb are skipped.
QString serverBinaries()
{
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QString best;
    QVersionNumber bestVersion;
    for (const QString &v : versions) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
        const QVersionNumber number = QVersionNumber::fromString(v);
        if (QFile::exists(bin + QStringLiteral("/initdb")) && (best.isEmpty() || number > bestVersion)) {
            best = bin;
            bestVersion = number;
        }
    }
    if (best.isEmpty())
        throw std::runtime_error("PostgreSQL server binaries not found under /usr/lib/postgresql");
    return best;
}

// A port nothing listens on now (the kernel's choice), for the server to take next.
int freePort()
{
    // Binding to port 0 makes the kernel choose. The socket is closed before returning, so another
    // program may take the port first, which the constructor's retries allow for.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("no socket for a free port");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
                 && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0;
    ::close(fd);
    if (!ok)
        throw std::runtime_error("no free port on 127.0.0.1");
    return ntohs(addr.sin_port);
}

bool asRoot()
{
    return ::geteuid() == 0;
}

} // namespace

ThrowAwayServer::ThrowAwayServer() : m_bin(serverBinaries())
{
    // Outside the checkout, which the server's user may not reach.
    m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vetra-pg-own.XXXXXX"));
    if (!m_dir->isValid())
        throw std::runtime_error("no folder for the throw-away server");
    // When root, run starts the server programs as postgres, so postgres must own the folder that
    // initdb and the server write into.
    if (asRoot()) {
        const passwd *pg = ::getpwnam("postgres");
        if (!pg || ::chown(QFile::encodeName(m_dir->path()).constData(), pg->pw_uid, pg->pw_gid) != 0)
            throw std::runtime_error("the throw-away server's folder cannot be given to the postgres user");
    }
    m_data = m_dir->filePath(QStringLiteral("db"));
    // trust authentication means connections need no password; --no-sync skips flushing the new
    // cluster to disk.
    run(QStringLiteral("initdb"), {QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("postgres"),
                                   QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                   QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
    // Another program may take the chosen port before the server does: try a few.
    for (int attempt = 0; attempt < 8; ++attempt) {
        m_port = freePort();
        if (tryStart())
            return;
    }
    // After all eight attempts fail, the server's log goes into the exception text.
    QFile log(m_dir->filePath(QStringLiteral("server.log")));
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    throw std::runtime_error("the throw-away PostgreSQL server did not start:\n" + text.toStdString());
}

// mustSucceed is false, so a failed stop does not throw from the destructor.
ThrowAwayServer::~ThrowAwayServer()
{
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                                   QStringLiteral("-w"), QStringLiteral("stop")},
        false);
}

QString ThrowAwayServer::run(const QString &program, const QStringList &arguments, bool mustSucceed) const
{
    QProcess p;
    const QString path = m_bin + QLatin1Char('/') + program;
    if (asRoot()) {
        p.setProgram(QStringLiteral("runuser"));
        p.setArguments(QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), path} + arguments);
    } else {
        p.setProgram(path);
        p.setArguments(arguments);
    }
    // Output holds stderr as well as stdout, and it is quoted in the failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    // pg_ctl bounds its own waits (-t); this only guards against a program that never ends.
    const bool finished = p.waitForFinished(180000);
    const QString output = QString::fromLocal8Bit(p.readAll());
    if (mustSucceed && (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0))
        throw std::runtime_error((program + QStringLiteral(" failed: ") + output).toStdString());
    return output;
}

bool ThrowAwayServer::tryStart()
{
    // -k puts the server's Unix socket in the temporary folder. fsync, synchronous_commit and
    // full_page_writes are turned off to make the server faster.
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                           "-c synchronous_commit=off -c full_page_writes=off")
                                .arg(m_port)
                                .arg(m_dir->path());
    // A failed start becomes false, so the constructor can try another port.
    try {
        run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-l"), m_dir->filePath(QStringLiteral("server.log")),
                                       QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"), options,
                                       QStringLiteral("start")});
    } catch (const std::runtime_error &) {
        return false;
    }
    m_running = true;
    return true;
}

void ThrowAwayServer::start()
{
    // Starts again on the port kept from the constructor; a taken port is not replaced here.
    if (!tryStart())
        throw std::runtime_error("the throw-away PostgreSQL server did not start again on port " + std::to_string(m_port));
}

void ThrowAwayServer::stop()
{
    // fast mode, waiting up to 60 seconds; a failure throws, and m_running is then left as it was.
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("fast"),
                                   QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("stop")});
    m_running = false;
}

void ThrowAwayServer::restart()
{
    stop();
    start();
}

// No password is set, relying on the trust authentication chosen at initdb.
db::ConnectionParams ThrowAwayServer::params(const QString &database) const
{
    db::ConnectionParams p;
    p.engine = db::Engine::Postgres;
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    p.user = QStringLiteral("postgres");
    p.database = database;
    return p;
}

} // namespace vetra::test
