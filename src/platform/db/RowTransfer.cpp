#include "platform/db/RowTransfer.h"
#include "platform/db/PgDriver.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlStatement.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <exception>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>

namespace vetra::db {

namespace {

sqlite3 *attachTargetHandle(const QSqlDatabase &connection)
{
    const QVariant h = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

// The file of the connection's main database; empty for an in-memory one (a connection whose
// default namespace is attached over an empty main).
QString mainDatabaseFile(Database &db)
{
    QSqlQuery q = db.run(SqlStatement(QStringLiteral("PRAGMA database_list")), {});
    while (q.next()) {
        if (q.value(1).toString() == QLatin1String("main"))
            return q.value(2).toString();
    }
    return {};
}

} // namespace

SqliteSourceAttachment::SqliteSourceAttachment(Database &target, Database &source, const QString &schema)
    : m_target(target)
    , m_schema(schema)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (target.engine() != Engine::Sqlite || source.engine() != Engine::Sqlite || target.inTransaction()
        || !plain.match(schema).hasMatch() || Database::namespaces().contains(schema.toLower())
        || schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0
        || schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        return;
    const QString sourceFile = mainDatabaseFile(source);
    const QString targetFile = mainDatabaseFile(target);
    if (sourceFile.isEmpty() || targetFile.isEmpty()
        || QFileInfo(sourceFile).canonicalFilePath() == QFileInfo(targetFile).canonicalFilePath())
        return;
    sqlite3 *handle = attachTargetHandle(target.connection());
    // A transaction begun outside the guards (a bare BEGIN) would refuse the ATTACH as well.
    if (!handle || sqlite3_get_autocommit(handle) == 0)
        return;
    // Read only through a URI file name: without URI support the name would be taken as a plain
    // file name, and SQLite would create that file.
    {
        QSqlQuery uri(target.connection());
        if (!uri.exec(QStringLiteral("select sqlite_compileoption_used('USE_URI')")) || !uri.next() || uri.value(0).toInt() != 1)
            return;
    }
    QSqlQuery attach(target.connection());
    if (!attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + schema))
        return;
    attach.addBindValue(QUrl::fromLocalFile(QFileInfo(sourceFile).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=ro"));
    if (!attach.exec())
        return;
    m_attached = true;
    // The schema read once now: a file the attachment cannot read (a WAL file it may not open)
    // leaves the caller on its other road rather than failing its first statement.
    const QByteArray name = schema.toUtf8();
    QSqlQuery probe(target.connection());
    const bool readable = probe.exec(QStringLiteral("select count(*) from %1.sqlite_master").arg(schema)) && probe.next();
    probe = QSqlQuery();
    if (!readable || sqlite3_db_readonly(handle, name.constData()) != 1) {
        QSqlQuery(target.connection()).exec(QStringLiteral("DETACH DATABASE ") + schema);
        m_attached = false;
    }
}

SqliteSourceAttachment::~SqliteSourceAttachment()
{
    // A connection closed meanwhile took the attachment with it; reopening it here would be wrong.
    if (!m_attached || !m_target.isOpen())
        return;
    // Refused only inside a transaction (the caller ends it first) or while a statement still
    // reads the schema: the attachment then stays until the connection closes.
    QSqlQuery(m_target.connection()).exec(QStringLiteral("DETACH DATABASE ") + m_schema);
}

namespace {

// The connection's foreign-key switch; false too when it cannot be read.
bool sqliteForeignKeysOn(const QSqlDatabase &connection)
{
    QSqlQuery q(connection);
    return q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next() && q.value(0).toInt() == 1;
}

} // namespace

SqliteForeignKeysOff::SqliteForeignKeysOff(Database &db)
    : m_db(db)
{
    if (db.engine() != Engine::Sqlite || db.inTransaction())
        return;
    const QSqlDatabase connection = db.connection();
    sqlite3 *handle = attachTargetHandle(connection);
    if (!handle || sqlite3_get_autocommit(handle) == 0 || !sqliteForeignKeysOn(connection))
        return;
    m_active = QSqlQuery(connection).exec(QStringLiteral("PRAGMA foreign_keys = OFF")) && !sqliteForeignKeysOn(connection);
    if (!m_active)
        QSqlQuery(connection).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

SqliteForeignKeysOff::~SqliteForeignKeysOff()
{
    // A connection closed meanwhile opens again with its keys on.
    if (!m_active || !m_db.isOpen())
        return;
    const QSqlDatabase connection = m_db.connection();
    sqlite3 *handle = attachTargetHandle(connection);
    if (handle && sqlite3_get_autocommit(handle) != 0 && QSqlQuery(connection).exec(QStringLiteral("PRAGMA foreign_keys = ON"))
        && sqliteForeignKeysOn(connection))
        return;
    m_db.close();
}

namespace {

// Rows between two progress reports.
constexpr qint64 kProgressRows = 4096;

// The connection's driver, opening it if needed; nullptr when it is no PostgreSQL connection.
PgDriver *pgDriver(Database &db)
{
    if (db.engine() != Engine::Postgres)
        return nullptr;
    PgDriver *driver = PgDriver::of(db.connection().driver());
    return driver && driver->connection() ? driver : nullptr;
}

bool pgIdle(PgDriver &driver)
{
    const PGTransactionStatusType status = PQtransactionStatus(driver.connection());
    return !driver.isWaiting() && (status == PQTRANS_IDLE || status == PQTRANS_INTRANS);
}

// A result freed however the function ends.
struct PgResultGuard
{
    PGresult *result;
    ~PgResultGuard()
    {
        if (result)
            PQclear(result);
    }
    ExecStatusType status() const { return result ? PQresultStatus(result) : PGRES_FATAL_ERROR; }
};

// The failure of a statement of db as the layer reports it (an open transaction is aborted now).
DbError pgFailure(Database &db, PgDriver &driver, const PGresult *result, const QString &statement)
{
    return db.failure(pgError(QString(), driver.connection(), result), statement);
}

// Waits, watched, until what libpq queued for the server has left; false when the connection failed.
bool pgFlushed(PgDriver &driver)
{
    PGconn *conn = driver.connection();
    return driver.await([conn] {
               const int flushed = PQflush(conn);
               if (flushed > 0)
                   return PQconsumeInput(conn) ? SocketNeed::ReadWrite : SocketNeed::Done;
               return SocketNeed::Done;
           })
        && PQstatus(conn) == CONNECTION_OK;
}

// PQputCopyData without blocking: what does not fit in libpq's buffer waits, watched, for the
// socket. 1 when queued.
int pgPutCopyData(PgDriver &driver, const char *data, int length)
{
    const int queued = PQputCopyData(driver.connection(), data, length);
    if (queued != 0)
        return queued;
    return pgFlushed(driver) ? PQputCopyData(driver.connection(), data, length) : -1;
}

// The copy's end, queued and sent; the COPY's result then follows.
bool pgPutCopyEnd(PgDriver &driver, const char *error)
{
    int queued = PQputCopyEnd(driver.connection(), error);
    if (queued == 0 && pgFlushed(driver))
        queued = PQputCopyEnd(driver.connection(), error);
    return queued == 1 && pgFlushed(driver);
}

// The next row of a COPY TO STDOUT, waiting watched for it: its length (*row to be freed), -1 at
// the end, -2 on a failure.
int pgGetCopyData(PgDriver &driver, char **row)
{
    PGconn *conn = driver.connection();
    int got = PQgetCopyData(conn, row, 1);
    if (got != 0)
        return got;
    const bool alive = driver.await([&] {
        got = PQgetCopyData(conn, row, 1);
        if (got != 0)
            return SocketNeed::Done;
        if (!PQconsumeInput(conn)) {
            got = -2;
            return SocketNeed::Done;
        }
        got = PQgetCopyData(conn, row, 1);
        return got != 0 ? SocketNeed::Done : SocketNeed::Read;
    });
    return alive || got != 0 ? got : -2;
}

// The result that follows a statement's data, waited for watched.
PGresult *pgNextResult(PgDriver &driver)
{
    driver.awaitResult();
    return PQgetResult(driver.connection());
}

// The watch's verdict is about a server: once one connection of a copy was given up because its
// server did not answer a probe, the other one, on the same server, goes with it instead of
// waiting to be probed again (which would double the wait for the lost server).
void giveUpWith(PgDriver &given, PgDriver &other)
{
    if (given.serverSilent() && given.sameServer(other))
        other.giveUp();
}

} // namespace

bool canCopyPostgresRows(Database &source, Database &target)
{
    if (source.engine() != Engine::Postgres || target.engine() != Engine::Postgres)
        return false;
    PgDriver *from = pgDriver(source);
    PgDriver *to = pgDriver(target);
    return from && to && from != to && pgIdle(*from) && pgIdle(*to);
}

qint64 copyPostgresRows(Database &source, const QString &select, Database &target, const QString &table,
                        const QStringList &columns, const std::function<void(qint64)> &rows)
{
    PgDriver *from = pgDriver(source);
    PgDriver *to = pgDriver(target);
    if (!from || !to || from == to || !pgIdle(*from) || !pgIdle(*to))
        throw DbError::usage(target.alias(), QStringLiteral("Cópia entre conexões PostgreSQL indisponível."));
    const QString into = QStringLiteral("COPY ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                         + QStringLiteral(") FROM STDIN");
    const QString outOf = QStringLiteral("COPY (") + select + QStringLiteral(") TO STDOUT");

    // The target first: a table it refuses fails before anything is read.
    {
        PgResultGuard r{to->sendCommand(into.toUtf8())};
        if (r.status() != PGRES_COPY_IN) {
            DbError e = pgFailure(target, *to, r.result, into);
            to->drain(false);
            throw e;
        }
    }
    // From here on the target is inside its COPY: every way out ends it. With an error message the
    // server refuses the whole COPY, and the target's transaction is aborted as by a failed statement.
    const auto endTarget = [&](const char *error) -> std::optional<DbError> {
        giveUpWith(*from, *to);
        const bool ended = pgPutCopyEnd(*to, error);
        std::optional<DbError> failure;
        {
            PgResultGuard r{pgNextResult(*to)};
            if (!ended || !r.result || r.status() != PGRES_COMMAND_OK)
                failure = pgFailure(target, *to, r.result, into);
        }
        to->drain(false);
        return failure;
    };
    {
        PgResultGuard r{from->sendCommand(outOf.toUtf8())};
        if (r.status() != PGRES_COPY_OUT) {
            DbError e = pgFailure(source, *from, r.result, outOf);
            from->drain(false);
            endTarget("a origem da cópia falhou");
            throw e;
        }
    }

    qint64 count = 0;
    bool targetRefused = false;
    // What rows() threw: the copy is given up, both connections left idle, and it goes on up.
    std::exception_ptr abandoned;
    int length = 0;
    for (;;) {
        char *buffer = nullptr;
        length = pgGetCopyData(*from, &buffer);
        if (length < 0)
            break;
        // A target that stopped taking rows (its server refused the COPY): the source still
        // sends all of its own, read and dropped, so that its connection ends idle.
        if (!targetRefused && !abandoned && pgPutCopyData(*to, buffer, length) != 1) {
            targetRefused = true;
            giveUpWith(*to, *from);
        }
        PQfreemem(buffer);
        ++count;
        if (rows && !abandoned && count % kProgressRows == 0) {
            try {
                rows(count);
            } catch (...) {
                abandoned = std::current_exception();
            }
        }
    }
    // -1: the source sent everything, and its result says whether the select went to the end;
    // -2: the connection failed.
    std::optional<DbError> sourceFailure;
    {
        PgResultGuard r{pgNextResult(*from)};
        if (length != -1 || !r.result || r.status() != PGRES_COMMAND_OK)
            sourceFailure = pgFailure(source, *from, r.result, outOf);
    }
    from->drain(false);
    if (abandoned) {
        endTarget("cópia interrompida");
        std::rethrow_exception(abandoned);
    }
    if (sourceFailure) {
        endTarget("a origem da cópia falhou");
        throw *sourceFailure;
    }
    if (std::optional<DbError> targetFailure = endTarget(nullptr))
        throw *targetFailure;
    if (targetRefused)
        throw pgFailure(target, *to, nullptr, into);
    if (rows)
        rows(count);
    return count;
}

} // namespace vetra::db
