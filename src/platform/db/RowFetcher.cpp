#include "platform/db/RowFetcher.h"
#include "platform/db/RowCursor.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlStatement.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

namespace vetra::db {

namespace {

sqlite3 *sqliteHandle(const QSqlDatabase &connection)
{
    const QVariant h = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

// QSQLITE's rule: a null QString or QByteArray binds NULL too.
bool bindsNull(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    default:
        return false;
    }
}

// Binds one value (already through FieldValue::forBinding) as QSQLITE would; v must outlive the
// statement's run.
int bindSqlite(sqlite3_stmt *stmt, int i, const QVariant &v)
{
    if (bindsNull(v))
        return sqlite3_bind_null(stmt, i);
    switch (v.metaType().id()) {
    case QMetaType::QByteArray: {
        const auto *ba = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(stmt, i, ba->constData(), int(ba->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::QString: {
        const auto *str = static_cast<const QString *>(v.constData());
        return sqlite3_bind_text16(stmt, i, str->unicode(), int(str->size() * 2), SQLITE_STATIC);
    }
    default: {
        const QString str = v.toString();
        return sqlite3_bind_text16(stmt, i, str.unicode(), int(str.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// SQLite without the Qt driver in the loop: no QVariant and UTF-16 copy per value.
class SqliteReader final : public RowCursor::Reader
{
public:
    SqliteReader(Database &db, const SqlStatement &st, const QVariantList &params)
        : m_db(db)
        , m_text(st.text())
    {
        m_h = sqliteHandle(db.connection());
        if (!m_h)
            throw DbError::usage(db.alias(), QStringLiteral("Conexão SQLite sem acesso ao banco."), st.text());
        const QByteArray sql = st.positionalText().toUtf8();
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        int rc = SQLITE_OK;
        // Through the connection's one door for statements, as every other statement goes.
        db.onServer([&] {
            rc = sqlite3_prepare_v2(m_h, sql.constData(), int(sql.size()), &raw, &tail);
            return true;
        });
        m_stmt.reset(raw);
        if (rc != SQLITE_OK)
            throw fail("Unable to execute statement", rc);
        if (tail && !QString::fromUtf8(tail).trimmed().isEmpty())
            throw fail("Unable to execute multiple statements at a time", SQLITE_MISUSE);
        if (!raw)
            throw db.failure(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("No query")), st.text());

        // Bound as SQLITE_STATIC: the values live as long as the statement.
        m_bound.reserve(params.size());
        for (const QVariant &v : params)
            m_bound << FieldValue::forBinding(v, Engine::Sqlite);
        if (sqlite3_bind_parameter_count(raw) != m_bound.size())
            throw db.failure(QSqlError(QStringLiteral("Parameter count mismatch"), QString()), st.text());
        for (int i = 0; i < m_bound.size(); ++i) {
            rc = bindSqlite(raw, i + 1, m_bound.at(i));
            if (rc != SQLITE_OK)
                throw fail("Unable to bind parameters", rc);
        }

        m_cols = sqlite3_column_count(raw);
        for (int c = 0; c < m_cols; ++c) {
            m_columns.names << QString::fromUtf8(sqlite3_column_name(raw, c)).remove(QLatin1Char('"'));
            // SQLite reports dates as text; the declared column types tell which columns hold dates.
            const char *decl = sqlite3_column_decltype(raw, c);
            m_columns.kinds.push_back(decl ? FieldValue::kindFromDeclaredType(QString::fromUtf8(decl)) : ColumnKind::Plain);
        }
    }

    int read(RowStore &store, int maxRows) override
    {
        sqlite3_stmt *raw = m_stmt.get();
        int done = 0;
        int rc = SQLITE_ROW;
        while (done < maxRows && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
            for (int c = 0; c < m_cols; ++c) {
                switch (sqlite3_column_type(raw, c)) {
                case SQLITE_INTEGER:
                    store.appendLongLong(c, sqlite3_column_int64(raw, c));
                    break;
                case SQLITE_FLOAT:
                    store.appendDouble(c, sqlite3_column_double(raw, c));
                    break;
                case SQLITE_NULL:
                    store.appendNull(c);
                    break;
                case SQLITE_BLOB:
                    store.append(c, QByteArray(static_cast<const char *>(sqlite3_column_blob(raw, c)), sqlite3_column_bytes(raw, c)));
                    break;
                default: {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(raw, c));
                    store.appendUtf8(c, text, sqlite3_column_bytes(raw, c));
                    break;
                }
                }
            }
            store.finishRow();
            ++done;
        }
        if (done < maxRows) {
            if (rc != SQLITE_DONE)
                throw fail("Unable to fetch row", rc == SQLITE_ERROR ? sqlite3_reset(raw) : rc);
            m_atEnd = true;
        }
        return done;
    }

private:
    DbError fail(const char *driverText, int code) const
    {
        return m_db.failure(QSqlError(QString::fromLatin1(driverText), QString::fromUtf8(sqlite3_errmsg(m_h)),
                                      QSqlError::StatementError, QString::number(code)),
                            m_text);
    }

    Database &m_db;
    QString m_text;
    sqlite3 *m_h = nullptr;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> m_stmt{nullptr, sqlite3_finalize};
    QVariantList m_bound;
    int m_cols = 0;
};

// PostgreSQL: the driver (PgDriver.h), reading forward only, holds one row at a time as a libpq
// result, which is its handle. The common types are read from there as the bytes the server sent,
// without a QVariant and QString per value; the rest through QSqlQuery::value().

// The libpq result of the current row, when it holds just that row.
const PGresult *pgRow(const QSqlQuery &q)
{
    const QVariant h = q.result()->handle();
    // Qt names the type after libpq's struct.
    if (qstrcmp(h.typeName(), "pg_result*") != 0 && qstrcmp(h.typeName(), "PGresult*") != 0)
        return nullptr;
    const PGresult *res = *static_cast<PGresult *const *>(h.constData());
    return res && PQntuples(res) == 1 ? res : nullptr;
}

enum class PgRead { Driver, Int, Double, Bool, Date, Timestamp, Text };

// By the server's type oid, as the driver maps them (int8 and oid keep to the driver).
PgRead pgRead(unsigned oid)
{
    switch (oid) {
    case 21: // int2
    case 23: // int4
        return PgRead::Int;
    case 700:  // float4
    case 701:  // float8
    case 1700: // numeric
        return PgRead::Double;
    case 16: // bool
        return PgRead::Bool;
    case 1082: // date
        return PgRead::Date;
    case 1114: // timestamp (without time zone)
        return PgRead::Timestamp;
    case 19:   // name
    case 25:   // text
    case 1042: // bpchar
    case 1043: // varchar
        return PgRead::Text;
    default:
        return PgRead::Driver;
    }
}

// One value of the row as the driver converts it; false when it is left to the driver.
bool readPg(const PGresult *res, int c, PgRead how, RowStore &store)
{
    if (how == PgRead::Driver)
        return false;
    if (PQgetisnull(res, 0, c)) {
        store.appendNull(c);
        return true;
    }
    const char *val = PQgetvalue(res, 0, c);
    const int len = PQgetlength(res, 0, c);
    switch (how) {
    case PgRead::Int:
        store.appendInt(c, std::atoi(val));
        return true;
    case PgRead::Double: {
        // Correctly rounded like the driver's reader; NaN and infinities too. Anything odd
        // (out of range) is the driver's to judge.
        double d = 0;
        const auto [end, ec] = std::from_chars(val, val + len, d);
        if (ec != std::errc() || end != val + len)
            return false;
        store.appendDouble(c, d);
        return true;
    }
    case PgRead::Bool:
        store.appendBool(c, val[0] == 't');
        return true;
    case PgRead::Date: {
        const QDate d = FieldValue::strictIsoDate(QUtf8StringView(val, len));
        if (!d.isValid())
            return false; // 'infinity', BC dates
        store.appendDate(c, d);
        return true;
    }
    case PgRead::Timestamp: {
        // Kept as its text, as SQLite's date-times are, and made a local QDateTime only when read
        // (Query::value, Field): the driver's conversion costs a time-zone look-up per value. Only
        // the plain 'yyyy-MM-dd HH:mm:ss', which both read alike; fractions and the rest are the
        // driver's.
        const QUtf8StringView text(val, len);
        if (len != 19 || !FieldValue::strictIsoDate(text.first(10)).isValid() || val[10] != ' ' || val[13] != ':'
            || val[16] != ':')
            return false;
        const auto two = [&](int at) {
            const unsigned hi = unsigned(val[at]) - '0', lo = unsigned(val[at + 1]) - '0';
            return hi > 9 || lo > 9 ? -1 : int(hi * 10 + lo);
        };
        if (!QTime::isValid(two(11), two(14), two(17)))
            return false;
        store.appendUtf8(c, val, len);
        return true;
    }
    case PgRead::Text:
        store.appendUtf8(c, val, len);
        return true;
    case PgRead::Driver:
        break;
    }
    return false;
}

class PostgresReader final : public RowCursor::Reader
{
public:
    PostgresReader(Database &db, const SqlStatement &st, const QVariantList &params)
        : m_db(db)
        , m_text(st.text())
        , m_q(db.run(st, params, true))
    {
        const QSqlRecord rec = m_q.record();
        m_cols = rec.count();
        for (int c = 0; c < m_cols; ++c) {
            m_columns.names << rec.fieldName(c);
            const int id = rec.field(c).metaType().id();
            m_columns.kinds.push_back(id == QMetaType::QDate       ? ColumnKind::Date
                                      : id == QMetaType::QDateTime ? ColumnKind::DateTime
                                                                   : ColumnKind::Plain);
        }
    }
    // Left before its last row, the query cancels the rest on the server as it goes (PgDriver.h).

    int read(RowStore &store, int maxRows) override
    {
        // The connection was lost and opened again while the rows were on their way: they are gone.
        if (!m_q.driver()) {
            m_atEnd = true;
            throw DbError::connectionLost(m_db.alias(), m_db.serverName(), {}, {}, m_text);
        }
        int done = 0;
        // The rows come as the server sends them: the whole slice is one wait for it.
        const bool more = m_db.onServer([&] {
            while (done < maxRows) {
                if (!m_q.next())
                    return false;
                const PGresult *res = pgRow(m_q);
                if (res && m_reads.empty()) {
                    for (int c = 0; c < m_cols; ++c)
                        m_reads.push_back(pgRead(PQftype(res, c)));
                }
                for (int c = 0; c < m_cols; ++c) {
                    if (!res || !readPg(res, c, m_reads[size_t(c)], store))
                        store.append(c, m_q.value(c));
                }
                store.finishRow();
                ++done;
            }
            return true;
        });
        if (!more) {
            if (m_q.lastError().isValid())
                throw m_db.failure(m_q, m_text);
            m_atEnd = true;
            // The rows stopped because the connection did, not because they ended.
            if (!m_q.driver()->isOpen())
                throw DbError::connectionLost(m_db.alias(), m_db.serverName(), {}, {}, m_text);
        }
        return done;
    }

private:
    Database &m_db;
    QString m_text;
    QSqlQuery m_q;
    std::vector<PgRead> m_reads; // per column, from the first row's result
    int m_cols = 0;
};

std::unique_ptr<RowCursor::Reader> reader(Database &db, const SqlStatement &st, const QVariantList &params)
{
    if (db.engine() == Engine::Sqlite)
        return std::make_unique<SqliteReader>(db, st, params);
    return std::make_unique<PostgresReader>(db, st, params);
}

} // namespace

RowFetcher::Columns RowFetcher::fetch(Database &db, const SqlStatement &statement, const QVariantList &values, RowStore &store)
{
    RowCursor cursor(db, statement, values);
    store.reset(int(cursor.columns().names.size()));
    while (!cursor.atEnd())
        cursor.read(store, std::numeric_limits<int>::max());
    return cursor.columns();
}

RowFetcher::Columns RowFetcher::fetchBlocks(Database &db, const SqlStatement &statement, const QVariantList &values,
                                            RowStore &store, int blockRows, const BlockHandler &onBlock)
{
    RowCursor cursor(db, statement, values);
    const int cols = int(cursor.columns().names.size());
    const int block = qMax(1, blockRows);
    store.reset(cols);
    while (!cursor.atEnd()) {
        cursor.read(store, block - store.rowCount());
        if (store.rowCount() >= block || (cursor.atEnd() && store.rowCount() > 0)) {
            onBlock(cursor.columns(), store);
            store.reset(cols);
        }
    }
    return cursor.columns();
}

RowCursor::RowCursor(Database &db, const SqlStatement &statement, const QVariantList &values)
    : m_reader(reader(db, statement, values))
{
}

RowCursor::~RowCursor() = default;

int RowCursor::read(RowStore &store, int maxRows)
{
    if (m_reader->m_atEnd || maxRows <= 0)
        return 0;
    return m_reader->read(store, maxRows);
}

} // namespace vetra::db
