#include "platform/db/RowTransfer.h"
#include "platform/db/LibPq.h"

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

// libpq as the QPSQL driver loaded it: looked up, not linked (see RowFetcher). The values below
// are libpq-fe.h's, part of libpq's stable interface.
struct PgCopyApi
{
    void *(*exec)(void *, const char *) = nullptr;
    int (*resultStatus)(const void *) = nullptr;
    void (*clear)(void *) = nullptr;
    void *(*getResult)(void *) = nullptr;
    int (*getCopyData)(void *, char **, int) = nullptr;
    int (*putCopyData)(void *, const char *, int) = nullptr;
    int (*putCopyEnd)(void *, const char *) = nullptr;
    void (*freemem)(void *) = nullptr;
    char *(*resultErrorMessage)(const void *) = nullptr;
    char *(*resultErrorField)(const void *, int) = nullptr;
    char *(*errorMessage)(const void *) = nullptr;
    int (*transactionStatus)(const void *) = nullptr;
};

constexpr int kPgCommandOk = 1;   // PGRES_COMMAND_OK
constexpr int kPgCopyOut = 3;     // PGRES_COPY_OUT
constexpr int kPgCopyIn = 4;      // PGRES_COPY_IN
constexpr int kPgTransIdle = 0;   // PQTRANS_IDLE
constexpr int kPgTransInTx = 2;   // PQTRANS_INTRANS
constexpr int kPgDiagSqlState = 'C';
// Rows between two progress reports.
constexpr qint64 kProgressRows = 4096;

const PgCopyApi *pgCopyApi()
{
    static const PgCopyApi api = [] {
        PgCopyApi p;
        const auto find = [](auto &slot, const char *name) { libpq::resolve(slot, name); };
        find(p.exec, "PQexec");
        find(p.resultStatus, "PQresultStatus");
        find(p.clear, "PQclear");
        find(p.getResult, "PQgetResult");
        find(p.getCopyData, "PQgetCopyData");
        find(p.putCopyData, "PQputCopyData");
        find(p.putCopyEnd, "PQputCopyEnd");
        find(p.freemem, "PQfreemem");
        find(p.resultErrorMessage, "PQresultErrorMessage");
        find(p.resultErrorField, "PQresultErrorField");
        find(p.errorMessage, "PQerrorMessage");
        find(p.transactionStatus, "PQtransactionStatus");
        return p;
    }();
    const bool complete = api.exec && api.resultStatus && api.clear && api.getResult && api.getCopyData && api.putCopyData
                          && api.putCopyEnd && api.freemem && api.resultErrorMessage && api.resultErrorField && api.errorMessage
                          && api.transactionStatus;
    return complete ? &api : nullptr;
}

// The connection's PGconn, opening it if needed; nullptr when it is no QPSQL connection.
void *pgHandle(Database &db)
{
    if (db.engine() != Engine::Postgres)
        return nullptr;
    return libpq::connectionOf(db.connection().driver());
}

bool pgIdle(const PgCopyApi &pq, void *conn)
{
    const int status = pq.transactionStatus(conn);
    return status == kPgTransIdle || status == kPgTransInTx;
}

// A result freed however the function ends.
struct PgResultGuard
{
    const PgCopyApi &pq;
    void *result;
    ~PgResultGuard()
    {
        if (result)
            pq.clear(result);
    }
    int status() const { return pq.resultStatus(result); }
};

// The results left on conn once its statement ended, freed.
void pgDrain(const PgCopyApi &pq, void *conn)
{
    while (void *r = pq.getResult(conn)) {
        const int status = pq.resultStatus(r);
        pq.clear(r);
        // Still inside a COPY: another call would return the same forever.
        if (status == kPgCopyIn || status == kPgCopyOut)
            return;
    }
}

// The failure of a statement of db as the layer reports it (an open transaction is aborted now).
DbError pgFailure(Database &db, const PgCopyApi &pq, void *conn, void *result, const QString &statement)
{
    const char *text = result ? pq.resultErrorMessage(result) : nullptr;
    if (!text || !*text)
        text = pq.errorMessage(conn);
    const char *state = result ? pq.resultErrorField(result, kPgDiagSqlState) : nullptr;
    return db.failure(QSqlError(QString(), QString::fromUtf8(text ? text : "").trimmed(), QSqlError::StatementError,
                                state ? QString::fromLatin1(state) : QString()),
                      statement);
}

} // namespace

bool canCopyPostgresRows(Database &source, Database &target)
{
    const PgCopyApi *pq = pgCopyApi();
    if (!pq || source.engine() != Engine::Postgres || target.engine() != Engine::Postgres)
        return false;
    void *from = pgHandle(source);
    void *to = pgHandle(target);
    return from && to && from != to && pgIdle(*pq, from) && pgIdle(*pq, to);
}

qint64 copyPostgresRows(Database &source, const QString &select, Database &target, const QString &table,
                        const QStringList &columns, const std::function<void(qint64)> &rows)
{
    const PgCopyApi *pq = pgCopyApi();
    void *from = pgHandle(source);
    void *to = pgHandle(target);
    if (!pq || !from || !to || from == to || !pgIdle(*pq, from) || !pgIdle(*pq, to))
        throw DbError::usage(target.alias(), QStringLiteral("Cópia entre conexões PostgreSQL indisponível."));
    const QString into = QStringLiteral("COPY ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                         + QStringLiteral(") FROM STDIN");
    const QString outOf = QStringLiteral("COPY (") + select + QStringLiteral(") TO STDOUT");

    // The target first: a table it refuses fails before anything is read.
    {
        PgResultGuard r{*pq, pq->exec(to, into.toUtf8().constData())};
        if (r.status() != kPgCopyIn) {
            DbError e = pgFailure(target, *pq, to, r.result, into);
            pgDrain(*pq, to);
            throw e;
        }
    }
    // From here on the target is inside its COPY: every way out ends it. With an error message the
    // server refuses the whole COPY, and the target's transaction is aborted as by a failed statement.
    const auto endTarget = [&](const char *error) -> std::optional<DbError> {
        const bool ended = pq->putCopyEnd(to, error) == 1;
        std::optional<DbError> failure;
        {
            PgResultGuard r{*pq, pq->getResult(to)};
            if (!ended || !r.result || r.status() != kPgCommandOk)
                failure = pgFailure(target, *pq, to, r.result, into);
        }
        pgDrain(*pq, to);
        return failure;
    };
    {
        PgResultGuard r{*pq, pq->exec(from, outOf.toUtf8().constData())};
        if (r.status() != kPgCopyOut) {
            DbError e = pgFailure(source, *pq, from, r.result, outOf);
            pgDrain(*pq, from);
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
        length = pq->getCopyData(from, &buffer, 0);
        if (length < 0)
            break;
        // A target that stopped taking rows (its server refused the COPY): the source still
        // sends all of its own, read and dropped, so that its connection ends idle.
        if (!targetRefused && !abandoned && pq->putCopyData(to, buffer, length) != 1)
            targetRefused = true;
        pq->freemem(buffer);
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
        PgResultGuard r{*pq, pq->getResult(from)};
        if (length != -1 || !r.result || r.status() != kPgCommandOk)
            sourceFailure = pgFailure(source, *pq, from, r.result, outOf);
    }
    pgDrain(*pq, from);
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
        throw pgFailure(target, *pq, to, nullptr, into);
    if (rows)
        rows(count);
    return count;
}

} // namespace vetra::db
