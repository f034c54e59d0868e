/*
 * Builds the per-test databases. The schema is applied once into a template named after the schema
 * loader's fingerprint. A lock file on SQLite and an advisory lock on PostgreSQL make parallel
 * processes build that template only once, and each TestDatabase then copies it. A copy is either
 * SQLite files in a temporary folder or a PostgreSQL database named from the process id, a counter
 * and random hex digits. The destructor closes the test connection before dropping the copy, using
 * a detached psql where one is found. The free helpers install refusing triggers or a fixed
 * getdate() on a test database, and the name printers turn engine and level into gtest names.
 */
#include "TestDatabase.h"

#include "platform/db/SchemaLoader.h"
#include "platform/db/SqlStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStandardPaths>
#include <sqlite3.h>
#include <stdexcept>

namespace vetra::test {

namespace {

using db::ConnectionParams;
using db::Database;
using db::Engine;
using db::SchemaLoader;

// The pid, a per-process counter and 24 random bits as six hex digits, for example 4120_3_0a1b2c.
// Within one process the counter alone keeps names apart, even if the random part repeats.
QString uniqueSuffix()
{
    static int seq = 0;
    return QStringLiteral("%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++seq)
        .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString fingerprint()
{
    // Computed once per process. The template names depend on it, so a changed schema gets a new
    // template instead of reusing an old one.
    static const QString fp = SchemaLoader().fingerprint();
    return fp;
}

// ---- SQLite -------------------------------------------------------------------------------------

const QString kMainFile = QStringLiteral("zzoo01.sqlite");

QString sqliteTemplate()
{
    // The path is cached after the first successful call. A throw leaves it empty, so the next
    // call tries again.
    static QString ready;
    if (!ready.isEmpty())
        return ready;
    const QString root = QStringLiteral(VETRA_BINARY_DIR "/test-templates");
    const QString dir = root + QStringLiteral("/sqlite-") + fingerprint();
    const QString marker = dir + QStringLiteral("/ready");
    // First checked without the lock so the common case opens no lock file. It is checked again
    // under the lock, because another process may have finished the build while this one waited.
    if (!QFileInfo::exists(marker)) {
        QDir().mkpath(root);
        // Parallel test processes: one builds, the others wait for it.
        QLockFile lock(dir + QStringLiteral(".lock"));
        // tryLock waits up to 120000 ms, two minutes, for the process that is building, then gives
        // up with an error.
        if (!lock.tryLock(120000))
            throw std::runtime_error("test template lock not acquired: " + dir.toStdString());
        if (!QFileInfo::exists(marker)) {
            const QString build = dir + QStringLiteral(".build");
            // The schema is built in a side folder and renamed as a whole, so no process copies a
            // half-built template. A build folder left by an interrupted run is cleared first.
            QDir(build).removeRecursively();
            SchemaLoader().createEmbedded(build, kMainFile); // closes, so no WAL file is left
            QDir(dir).removeRecursively();
            if (!QDir().rename(build, dir))
                throw std::runtime_error("cannot move the test template into " + dir.toStdString());
            // The empty marker is written last. Its presence, not the folder's, is what means the
            // template is complete.
            QFile f(marker);
            if (!f.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot mark the test template ready: " + marker.toStdString());
        }
    }
    ready = dir;
    return ready;
}

// ---- PostgreSQL ---------------------------------------------------------------------------------

ConnectionParams pgServer(const QString &database)
{
    const QByteArray dir = qgetenv("VETRA_TEST_PG_DIR");
    const QString connFile = QString::fromLocal8Bit(dir) + QStringLiteral("/conn");
    QFile f(connFile);
    if (dir.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw std::runtime_error("PostgreSQL test server not available: " + connFile.toStdString()
                                 + " is missing. Run the tests through ctest, whose pg_start fixture starts the server.");
    // simplified() folds line breaks and runs of spaces, so a trailing newline still yields
    // exactly three words.
    const QStringList parts = QString::fromUtf8(f.readAll()).simplified().split(QLatin1Char(' '));
    if (parts.size() != 3)
        throw std::runtime_error("malformed " + connFile.toStdString() + " (expected: host port user)");
    ConnectionParams p;
    p.engine = Engine::Postgres;
    p.host = parts.at(0);
    // A non-numeric port becomes 0 here, with no error.
    p.port = parts.at(1).toInt();
    p.user = parts.at(2);
    p.database = database;
    return p;
}

bool pgDatabaseExists(Database &admin, const QString &name)
{
    // The name is bound as a parameter here. The DDL below cannot take parameters, so it formats
    // names into the text.
    QSqlQuery q = admin.run(db::SqlStatement(QStringLiteral("select 1 from pg_database where datname = :n")), {name});
    return q.next();
}

QString pgTemplate(Database &admin)
{
    // Cached like the SQLite template: set only after the template is known to exist.
    static QString ready;
    if (!ready.isEmpty())
        return ready;
    const QString tpl = QStringLiteral("vetra_tpl_") + fingerprint();
    // Names below are built from hex digits only; they cannot carry anything else into the SQL.
    admin.execDirect(QStringLiteral("select pg_advisory_lock(742100)"));
    try {
        if (!pgDatabaseExists(admin, tpl)) {
            const QString build = tpl + QStringLiteral("_build");
            // Built under a scratch name and renamed at the end, so the template name appears only
            // once the schema is fully applied. A build left by a crash is dropped first.
            admin.execDirect(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(build));
            admin.execDirect(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(build));
            {
                // This connection lives only in this block, so it is closed before the rename.
                // PostgreSQL refuses to rename a database that other sessions are using.
                Database b(QStringLiteral("vetra_test_tpl_") + uniqueSuffix(), pgServer(build));
                SchemaLoader().apply(b);
            }
            admin.execDirect(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(build, tpl));
        }
    } catch (...) {
        admin.execDirect(QStringLiteral("select pg_advisory_unlock(742100)"));
        throw;
    }
    admin.execDirect(QStringLiteral("select pg_advisory_unlock(742100)"));
    ready = tpl;
    return ready;
}

// The copy strategy clause, on servers that know it (15 and later).
QString pgCopyStrategy(Database &admin)
{
    // Asked once per process, through the admin connection of the first call. 150000 is version
    // 15.0: 160002 gives FILE_COPY and 140010 gives an empty clause.
    static const bool known = [&admin] {
        QSqlQuery q = admin.run(db::SqlStatement(QStringLiteral("select current_setting('server_version_num')::int")), {});
        return q.next() && q.value(0).toInt() >= 150000;
    }();
    return known ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
}

// Every DROP DATABASE waits for a checkpoint of the whole server, which the parallel tests keep
// busy; the test need not wait for it. The copy is dropped by a psql of its own, with no channel
// of the test process, so neither the test nor CTest waits. False when there is no psql.
bool dropDetached(const ConnectionParams &server, const QString &database)
{
    const QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    // Without psql on the PATH, the destructor falls back to dropping on its own admin connection.
    if (psql.isEmpty())
        return false;
    QProcess p;
    p.setProgram(psql);
    p.setArguments({QStringLiteral("-qX"), QStringLiteral("-h"), server.host, QStringLiteral("-p"),
                    QString::number(server.port), QStringLiteral("-U"), server.user, QStringLiteral("-d"),
                    QStringLiteral("postgres"), QStringLiteral("-c"),
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database)});
    // All three standard channels go to the null device, so the child holds none of the test
    // process's pipes.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // True only means that psql started, not that the drop succeeded.
    return p.startDetached();
}

} // namespace

std::unique_ptr<TestDatabase> TestDatabase::sqlite(const QString &alias)
{
    // The constructor is private, so make_unique cannot be used.
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    const QString tpl = sqliteTemplate();
    t->m_dir = std::make_unique<QTemporaryDir>();
    if (!t->m_dir->isValid())
        throw std::runtime_error("no temporary folder for the test database");
    // Only *.sqlite files are copied, which leaves out the ready marker.
    const QStringList files = QDir(tpl).entryList({QStringLiteral("*.sqlite")}, QDir::Files);
    for (const QString &f : files) {
        if (!QFile::copy(QDir(tpl).filePath(f), t->m_dir->filePath(f)))
            throw std::runtime_error("cannot copy the test template file " + f.toStdString());
    }
    t->m_params.engine = Engine::Sqlite;
    // The connection opens the main file; the other copied files sit beside it in the same
    // temporary folder.
    t->m_params.database = t->m_dir->filePath(kMainFile);
    t->m_db = std::make_unique<Database>(alias, t->m_params);
    t->m_db->open();
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::postgres(const QString &alias)
{
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    // A separate connection to the postgres database, which creates the copy and stays open so the
    // destructor can drop it.
    t->m_admin = std::make_unique<Database>(QStringLiteral("vetra_test_admin_") + uniqueSuffix(), pgServer(QStringLiteral("postgres")));
    const QString tpl = pgTemplate(*t->m_admin);
    const QString copy = QStringLiteral("t_") + uniqueSuffix();
    // A file copy of the template's folder: PostgreSQL 15's default writes every block of the copy
    // through the write-ahead log, which takes about twice as long for a schema of many tables.
    t->m_admin->execDirect(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(copy, tpl, pgCopyStrategy(*t->m_admin)));
    // Set only after CREATE succeeds, so a failed create leaves nothing for the destructor to
    // drop.
    t->m_pgCopy = copy;
    t->m_params = pgServer(copy);
    t->m_db = std::make_unique<Database>(alias, t->m_params);
    t->m_db->open();
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::create(db::Engine engine, const QString &alias)
{
    // Any engine other than Sqlite is treated as PostgreSQL.
    return engine == Engine::Sqlite ? sqlite(alias) : postgres(alias);
}

void TestDatabase::setIsolationLevel(int level)
{
    // Rebinding only when the level actually changes keeps the existing connection otherwise.
    if (m_params.engine != Engine::Postgres || m_params.isolationLevel == level)
        return;
    m_params.isolationLevel = level;
    m_db->rebind(m_params);
}

TestDatabase::~TestDatabase()
{
    // The test's connection is closed first. On SQLite this also closes the file before
    // QTemporaryDir removes the folder, which happens after this body.
    m_db.reset();
    if (m_admin && !m_pgCopy.isEmpty()) {
        // A detached drop returns at once, and the admin connection then closes with the members
        // without waiting.
        if (dropDetached(pgServer(QStringLiteral("postgres")), m_pgCopy))
            return;
        try {
            m_admin->execDirect(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgCopy));
        } catch (const std::exception &e) {
            // A failed drop is reported as a non-fatal test failure rather than thrown out of the
            // destructor.
            ADD_FAILURE() << "test database not dropped: " << e.what();
        }
    }
}

qint64 waitingAdvisoryLocks(db::Database &db)
{
    QSqlQuery q = db.run(db::SqlStatement(QStringLiteral(
                             "select count(*) from pg_locks where locktype = 'advisory' and not granted "
                             "and database = (select oid from pg_database where datname = current_database())")),
                         {});
    // Zero when the query yields no row.
    return q.next() ? q.value(0).toLongLong() : 0;
}

void refuseWrites(db::Database &db, const QString &table, const QString &event)
{
    // The name comes from the table and the lowercased event: zk740006 and UPDATE give
    // zk740006_recusa_update. allowWrites builds the same name to drop it.
    const QString name = table + QStringLiteral("_recusa_") + event.toLower();
    if (db.engine() == Engine::Sqlite) {
        // RAISE(ABORT) fails the statement and undoes its changes.
        db.execDirect(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                          .arg(name, event, table));
    } else {
        // A PostgreSQL trigger needs a function; raising in it fails the statement before the row
        // is written.
        db.execDirect(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$")
                          .arg(name));
        db.execDirect(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                          .arg(name, event, table));
    }
}

void allowWrites(db::Database &db, const QString &table, const QString &event)
{
    const QString name = table + QStringLiteral("_recusa_") + event.toLower();
    if (db.engine() == Engine::Sqlite) {
        db.execDirect(QStringLiteral("DROP TRIGGER %1").arg(name));
    } else {
        // The trigger is dropped before its function, which cannot be dropped while a trigger uses
        // it.
        db.execDirect(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
        db.execDirect(QStringLiteral("DROP FUNCTION %1()").arg(name));
    }
}

void dropSessionOnWrite(db::Database &db, const QString &table, const QString &event)
{
    // Only PostgreSQL has a server backend to terminate.
    if (db.engine() != Engine::Postgres)
        throw std::runtime_error("dropSessionOnWrite: SQLite has no server");
    const QString name = table + QStringLiteral("_queda_") + event.toLower();
    // The signal reaches the backend at once; the sleep is where it stops, before the row is written.
    db.execDirect(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(30); "
                                 "RETURN NEW; END $$")
                      .arg(name));
    db.execDirect(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, event, table));
}

namespace {

void fixedDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Ignores its arguments and answers the timestamp text passed as the function's user data.
    const auto *text = static_cast<const QByteArray *>(sqlite3_user_data(ctx));
    // SQLITE_TRANSIENT makes SQLite copy the text into the result.
    sqlite3_result_text(ctx, text->constData(), int(text->size()), SQLITE_TRANSIENT);
}

} // namespace

void fixServerNow(db::Database &db, const QDateTime &now)
{
    // Precision to the second; milliseconds and time zone are dropped.
    const QString text = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (db.engine() == Engine::Postgres) {
        // The text is the test's own fixed-format timestamp.
        db.execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION public.getdate() RETURNS timestamp LANGUAGE sql STABLE "
                                     "AS 'select timestamp ''%1'''")
                          .arg(text));
        return;
    }
    // The raw sqlite3 handle is taken from the Qt driver only when its type name is sqlite3*.
    // Anything else leaves h null, which ends in the error below.
    const QVariant handle = db.connection().driver()->handle();
    sqlite3 *h = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                     ? *static_cast<sqlite3 *const *>(handle.constData())
                     : nullptr;
    if (!h)
        throw std::runtime_error("fixServerNow: no SQLite connection");
    // SQLite owns this heap copy. The destroy callback deletes it when getdate is registered again
    // on the same connection or the connection closes.
    auto *value = new QByteArray(text.toUtf8());
    const int rc = sqlite3_create_function_v2(h, "getdate", 0, SQLITE_UTF8, value, fixedDate, nullptr, nullptr,
                                              [](void *p) { delete static_cast<QByteArray *>(p); });
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("fixServerNow: ") + sqlite3_errmsg(h));
}

// Reuses EngineName with a dummy index 0, so printed values match the suffixes of the test names.
void PrintTo(const DbSetting &setting, std::ostream *os)
{
    *os << EngineName()(::testing::TestParamInfo<DbSetting>(setting, 0));
}

std::string EngineName::operator()(const ::testing::TestParamInfo<db::Engine> &info) const
{
    return info.param == db::Engine::Sqlite ? "Sqlite" : "Postgres";
}

std::string EngineName::operator()(const ::testing::TestParamInfo<DbSetting> &info) const
{
    if (info.param.engine == db::Engine::Sqlite)
        return "Sqlite";
    // Any level of 2 or more counts as repeatable read; 1 and below print as plain Postgres.
    return info.param.isolationLevel >= 2 ? "PostgresRepeatableRead" : "Postgres";
}

} // namespace vetra::test
