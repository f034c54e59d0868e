/*
 * A Qt SQL driver over libpq's asynchronous API. PgDriver opens a non-blocking connection, polling
 * it through waitForServer with a deadline taken from connect_timeout. PgResult sends each
 * statement with PQsendQuery or PQsendQueryParams, turning '?' markers into $n and values into the
 * server's text input form, with bytes sent in binary. Forward-only queries use single-row mode,
 * so one result holds one row and the rest stays on the wire; the driver records that unfinished
 * query in m_inFlight, and endStatement reads or cancels what is left before any other statement.
 * Each wait runs through await with m_waiting set, so a statement asked meanwhile fails with
 * kBusyText.
 */
#include "platform/db/PgDriver.h"

#include "platform/db/FieldValue.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriverCreator>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <libpq-fe.h>
#include <mutex>
#include <sys/socket.h>
#include <vector>

// Lets a QVariant carry the raw libpq pointers that handle() returns on the driver and on a
// result.
Q_DECLARE_OPAQUE_POINTER(PGconn *)
Q_DECLARE_METATYPE(PGconn *)
Q_DECLARE_OPAQUE_POINTER(PGresult *)
Q_DECLARE_METATYPE(PGresult *)

namespace vetra::db {

namespace {

// The error given when a statement or a row is asked for while the driver is inside a wait on the
// server (m_waiting).
const QString kBusyText = QStringLiteral(
    "O programa ainda aguarda a resposta do servidor de banco de dados a um comando anterior.");

// Server type oids (pg_type.dat), as QPSQL maps them.
QMetaType pgTypeOf(Oid oid)
{
    switch (oid) {
    case 16: // bool
        return QMetaType::fromType<bool>();
    case 21: // int2
    case 23: // int4
        return QMetaType::fromType<int>();
    case 20:  // int8
    case 24:  // regproc
    case 26:  // oid
    case 28:  // xid
    case 29:  // cid
        return QMetaType::fromType<qlonglong>();
    case 700:  // float4
    case 701:  // float8
    case 1700: // numeric
        return QMetaType::fromType<double>();
    case 1082: // date
        return QMetaType::fromType<QDate>();
    case 1083: // time
    case 1266: // timetz
        return QMetaType::fromType<QTime>();
    case 1114: // timestamp
    case 1184: // timestamptz
        return QMetaType::fromType<QDateTime>();
    case 17: // bytea
        return QMetaType::fromType<QByteArray>();
    default:
        // Any oid not listed, text, varchar or uuid for instance, comes back as a QString decoded
        // from UTF-8 in data().
        return QMetaType::fromType<QString>();
    }
}
// Numeric is the one double-typed column whose typmod carries length and scale, and whose text can
// be kept exact under HighPrecision (describe, data).
constexpr Oid kNumericOid = 1700;

bool isIdentifierChar(QChar c)
{
    // '$' counts as part of a name, as in PostgreSQL identifiers, so "a$b" is not read as the
    // start of a dollar quote.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The text with its '?' markers (outside literals, quoted names and comments) as $1, $2, ...
QByteArray dollarMarkers(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    // Counts the markers replaced, so the first '?' becomes $1.
    int n = 0;
    const qsizetype len = sql.size();
    qsizetype i = 0;
    // Copies the source from i up to end unchanged, end clamped to the text's length, and moves i
    // there.
    const auto copyTo = [&](qsizetype end) {
        end = qMin(end, len);
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < len) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < len ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'...' takes backslash escapes; a doubled quote stays inside.
            const bool escapes = c == QLatin1Char('\'') && i > 0 && sql.at(i - 1).toLower() == QLatin1Char('e')
                                 && (i < 2 || !isIdentifierChar(sql.at(i - 2)));
            qsizetype j = i + 1;
            while (j < len) {
                // In an E'...' literal a backslash takes the next character with it, so \' does
                // not close the literal.
                if (escapes && sql.at(j) == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (sql.at(j) == c) {
                    // A doubled quote ('' or "") stays inside the literal or name.
                    if (j + 1 < len && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Includes the closing quote; an unterminated literal copies to the end of the text.
            copyTo(j + 1);
        } else if (c == QLatin1Char('$') && (i == 0 || !isIdentifierChar(sql.at(i - 1)))
                   && (next == QLatin1Char('$') || next.isLetter() || next == QLatin1Char('_'))) {
            // A dollar-quoted text: $tag$ ... $tag$.
            qsizetype j = i + 1;
            while (j < len && sql.at(j) != QLatin1Char('$') && isIdentifierChar(sql.at(j)))
                ++j;
            // No closing $ after the tag's characters: what was scanned is copied as plain text
            // and scanning goes on.
            if (j >= len || sql.at(j) != QLatin1Char('$')) {
                copyTo(j);
                continue;
            }
            // The tag includes both dollar signs ("$body$"); the text runs to its next occurrence,
            // or to the end when there is none.
            const QString tag = sql.mid(i, j - i + 1);
            const qsizetype close = sql.indexOf(tag, j + 1);
            copyTo(close < 0 ? len : close + tag.size());
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // The comment is copied up to the newline, which the next pass copies as an ordinary
            // character.
            copyTo(end < 0 ? len : end);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            copyTo(end < 0 ? len : end + 2);
        } else if (c == QLatin1Char('?')) {
            // "a = ? and b = ?" becomes "a = $1 and b = $2".
            out += QLatin1Char('$') + QString::number(++n);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out.toUtf8();
}

QByteArray doubleText(double d)
{
    // The spellings PostgreSQL's float input accepts for the values that have no digits.
    if (std::isnan(d))
        return QByteArrayLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    // The shortest digits that read back as the same double.
    return QString::number(d, 'g', QLocale::FloatingPointShortest).toLatin1();
}

QByteArray dateTimeText(const QDateTime &value)
{
    // The text carries no offset, so a value in another zone is turned into local time first; a
    // timestamptz parameter is then read in the session's time zone.
    const QDateTime dt = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    const QTime t = dt.time();
    // Milliseconds only when there are some: 12:30:00 or 12:30:00.250.
    return dt.toString(t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

// A value in the server's text input form.
QByteArray paramText(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Signed kinds go through toLongLong and unsigned ones through toULongLong, so a quint64
        // above the qint64 range is not written as a negative number.
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleText(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        return dateTimeText(v.toDateTime());
    case QMetaType::QString:
        // The QString is read in place from the variant, without converting it through QVariant.
        return static_cast<const QString *>(v.constData())->toUtf8();
    default:
        // Other types use QVariant::toString, which is empty for a type it cannot convert.
        return v.toString().toUtf8();
    }
}

int twoDigits(const char *s)
{
    // The unsigned subtraction turns any character below '0' into a large value, so one comparison
    // rejects both sides: "07" gives 7, "7:" gives -1.
    const unsigned hi = unsigned(s[0]) - '0', lo = unsigned(s[1]) - '0';
    return hi > 9 || lo > 9 ? -1 : int(hi * 10 + lo);
}

// 'HH:mm:ss[.ffffff]' at the start of text; the rest after it in rest.
QTime timeFrom(const char *s, int len, int *used)
{
    // Needs at least "HH:MM:SS", with the colons at positions 2 and 5.
    if (len < 8 || s[2] != ':' || s[5] != ':')
        return {};
    // A non-digit pair gives -1, which QTime::isValid below rejects.
    const int h = twoDigits(s), m = twoDigits(s + 3), sec = twoDigits(s + 6);
    int at = 8, ms = 0;
    if (at < len && s[at] == '.') {
        int digits = 0;
        // Only the first three fraction digits count and the rest are read past: ".5" gives 500
        // ms, ".123456" gives 123 ms.
        for (++at; at < len && unsigned(s[at]) - '0' <= 9; ++at) {
            if (digits++ < 3)
                ms = ms * 10 + (s[at] - '0');
        }
        for (; digits < 3; ++digits)
            ms *= 10;
    }
    *used = at;
    return QTime::isValid(h, m, sec, ms) ? QTime(h, m, sec, ms) : QTime();
}

// A zone offset '+hh', '-hh:mm' ... in seconds; false when there is none.
bool offsetFrom(const char *s, int len, int *seconds)
{
    // "+05" gives 18000 seconds, "-03:30" gives -12600; minutes and seconds count only after their
    // colon.
    if (len < 3 || (s[0] != '+' && s[0] != '-'))
        return false;
    int h = twoDigits(s + 1), m = 0, sec = 0;
    if (len >= 6 && s[3] == ':')
        m = twoDigits(s + 4);
    if (len >= 9 && s[6] == ':')
        sec = twoDigits(s + 7);
    if (h < 0 || m < 0 || sec < 0)
        return false;
    *seconds = (s[0] == '-' ? -1 : 1) * (h * 3600 + m * 60 + sec);
    return true;
}

QDateTime dateTimeFrom(const char *s, int len)
{
    // The first ten characters must be the date, with a space or 'T' at position 10 and the time
    // from position 11.
    const QDate d = FieldValue::strictIsoDate(QUtf8StringView(s, qMin(len, 10)));
    if (!d.isValid() || len < 19 || (s[10] != ' ' && s[10] != 'T'))
        return {};
    int used = 0;
    const QTime t = timeFrom(s + 11, len - 11, &used);
    if (!t.isValid())
        return {};
    int offset = 0;
    // With an offset (timestamptz) the instant is converted to local time; without one (timestamp)
    // the wall-clock value is kept as local time.
    if (offsetFrom(s + 11 + used, len - 11 - used, &offset))
        return QDateTime(d, t, Qt::OffsetFromUTC, offset).toLocalTime();
    return QDateTime(d, t);
}

// The options value of a session setting: "-c name=value" with spaces and backslashes escaped.
QByteArray settingOption(const QByteArray &name, const QByteArray &value)
{
    QByteArray escaped;
    for (char c : value) {
        if (c == ' ' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return "-c " + name + '=' + escaped;
}

// Server notices are dropped instead of going through libpq's default processor, which prints them
// to stderr.
void ignoreNotice(void *, const char *) {}

} // namespace

QSqlError pgError(const QString &driverText, PGconn *conn, const PGresult *result, QSqlError::ErrorType type)
{
    // The result's message comes first; the connection's message is used when there is no result
    // or its message is empty.
    const char *text = result ? PQresultErrorMessage(result) : nullptr;
    if ((!text || !*text) && conn)
        text = PQerrorMessage(conn);
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // The SQLSTATE becomes the native error code, and is present only when there was a result to
    // read it from.
    return QSqlError(driverText, QString::fromUtf8(text ? text : ""), type, state ? QString::fromLatin1(state) : QString());
}

// One query of the driver.
class PgResult final : public QSqlResult
{
public:
    explicit PgResult(const PgDriver *driver) : QSqlResult(driver) {}
    ~PgResult() override
    {
        cleanup();
    }

    QVariant handle() const override { return QVariant::fromValue(m_result); }

protected:
    QVariant data(int field) override;
    bool isNull(int field) override
    {
        // A column out of range, or no result at all, reads as null.
        return !m_result || field < 0 || field >= m_columns || PQgetisnull(m_result, currentRow(), field);
    }
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override
    {
        cleanup();
        setActive(false);
        // Nothing is sent to the server here: each exec() sends this converted text with its
        // values as an unnamed statement.
        m_prepared = dollarMarkers(query);
        return true;
    }
    bool exec() override;
    bool fetch(int row) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    // Rows read in stream mode are gone, so stepping back is refused.
    bool fetchPrevious() override { return !m_stream && fetch(at() - 1); }
    int size() override { return m_size; }
    int numRowsAffected() override
    {
        const char *n = m_result ? PQcmdTuples(m_result) : nullptr;
        // A command that reports no count gives an empty string and so 0; with no result at all
        // the answer is -1.
        return n && *n ? std::atoi(n) : (m_result ? 0 : -1);
    }
    QSqlRecord record() const override { return isActive() && isSelect() ? m_record : QSqlRecord(); }
    QVariant lastInsertId() const override
    {
        const Oid oid = m_result ? PQoidValue(m_result) : InvalidOid;
        // PQoidValue gives InvalidOid unless the insert produced an oid, and the value is then
        // null.
        return oid == InvalidOid ? QVariant() : QVariant(qlonglong(oid));
    }
    void detachFromResultSet() override { cleanup(); }

private:
    friend class PgDriver;

    // driver() is const; the result changes the driver's in-flight bookkeeping, hence the cast.
    PgDriver *drv() const { return const_cast<PgDriver *>(static_cast<const PgDriver *>(driver())); }
    // In stream mode m_result holds only the current row, always at index 0.
    int currentRow() const { return m_stream ? 0 : at(); }
    // Sends the statement (with values when params) and takes its first result.
    bool run(const QByteArray &sql, const QVariantList *params);
    bool take(PGresult *first);
    void describe(const PGresult *r);
    // This query's statement has ended: what is left of it read, the first failure among it.
    bool finish();
    void cleanup();
    // Frees the held result before taking the new one, so at most one PGresult is owned at a time;
    // in stream mode each row replaces the row before.
    void replace(PGresult *r)
    {
        if (m_result)
            PQclear(m_result);
        m_result = r;
    }

    PGresult *m_result = nullptr; // the whole result, or the row the stream is on
    bool m_stream = false;        // rows one at a time (single-row mode)
    bool m_inFlight = false;      // the statement still delivers: rows or its end
    // The first row was already taken in run(); the next fetchNext only moves onto it instead of
    // reading.
    bool m_firstRowWaiting = false;
    // -1 while unknown, which it stays in stream mode; set only from a whole result.
    int m_size = -1;
    int m_columns = 0;
    QSqlRecord m_record;
    std::vector<QMetaType> m_types;
    std::vector<Oid> m_oids;
    // The prepared text with $n markers, sent again by each exec().
    QByteArray m_prepared;
};

void PgResult::cleanup()
{
    // Rows still coming are handed to the driver as unread; the driver reads them at once, or,
    // while it is inside a wait, at its next endStatement, since reading then would reenter libpq.
    if (m_inFlight) {
        m_inFlight = false;
        if (PgDriver *d = drv(); d && d->m_inFlight == this) {
            d->m_inFlight = nullptr;
            d->m_unread = true;
            if (!d->m_waiting)
                d->endStatement();
        }
    }
    replace(nullptr);
    m_stream = false;
    m_firstRowWaiting = false;
    m_size = -1;
    m_columns = 0;
    setAt(QSql::BeforeFirstRow);
}

bool PgResult::reset(const QString &query)
{
    // No parameters: PQsendQuery, which also accepts several statements separated by semicolons.
    return run(query.toUtf8(), nullptr);
}

bool PgResult::exec()
{
    if (m_prepared.isEmpty()) {
        setLastError(QSqlError(QStringLiteral("Unable to execute statement"), QStringLiteral("no statement prepared"),
                               QSqlError::StatementError));
        return false;
    }
    return run(m_prepared, &boundValues());
}

bool PgResult::run(const QByteArray &sql, const QVariantList *params)
{
    cleanup();
    setActive(false);
    setSelect(false);
    PgDriver *d = drv();
    if (!d || !d->isOpen() || !d->m_conn) {
        setLastError(QSqlError(QStringLiteral("Unable to send query"), QStringLiteral("no connection"),
                               QSqlError::ConnectionError));
        return false;
    }
    // The connection is inside another wait; sending now would reenter libpq.
    if (d->m_waiting) {
        setLastError(QSqlError(QString(), kBusyText, QSqlError::StatementError));
        return false;
    }
    // libpq takes one query at a time, so any earlier statement's leftover rows are read or
    // cancelled first.
    d->endStatement();
    d->beginStatement();
    PGconn *conn = d->m_conn;
    // Whether a transaction was open before this statement; endStatement uses it to decide whether
    // leftover rows may be cancelled.
    d->m_inTransactionBlock = PQtransactionStatus(conn) != PQTRANS_IDLE;
    int sent = 0;
    if (params) {
        const qsizetype n = params->size();
        // A null pointer in values sends SQL NULL; format 0 is text and 1 is binary.
        std::vector<QByteArray> texts{size_t(n)};
        std::vector<const char *> values(size_t(n), nullptr);
        std::vector<int> lengths(size_t(n), 0), formats(size_t(n), 0);
        for (qsizetype i = 0; i < n; ++i) {
            const QVariant &v = params->at(i);
            if (FieldValue::bindsNull(v))
                continue;
            // Bytes go in binary, so a bytea takes them raw with no escaping; the length is needed
            // because they may hold zeros.
            if (v.metaType().id() == QMetaType::QByteArray) {
                texts[size_t(i)] = v.toByteArray();
                formats[size_t(i)] = 1;
                lengths[size_t(i)] = int(texts[size_t(i)].size());
            } else {
                // Text values end at their terminating zero; libpq ignores lengths for text
                // parameters.
                texts[size_t(i)] = paramText(v);
            }
            // Points into texts, which outlives the send call below.
            values[size_t(i)] = texts[size_t(i)].constData();
        }
        // No parameter types are given, so the server infers them from the statement; results come
        // back as text.
        sent = PQsendQueryParams(conn, sql.constData(), int(n), nullptr, values.data(), lengths.data(), formats.data(), 0);
    } else {
        sent = PQsendQuery(conn, sql.constData());
    }
    if (!sent) {
        setLastError(pgError(QStringLiteral("Unable to send query"), conn, nullptr, QSqlError::ConnectionError));
        PQconsumeInput(conn); // a connection found broken now is known as such
        return false;
    }
    // Single-row mode only for forward-only queries, and only right after the send, where libpq
    // allows it; when it is refused, the whole result arrives at once.
    m_stream = isForwardOnly() && PQsetSingleRowMode(conn);
    // On a non-blocking socket the query may be only partly written; awaitResult flushes the rest
    // first.
    d->m_flushPending = true;
    d->m_inFlight = this;
    m_inFlight = true;
    // Once the wait ends a result is ready, so PQgetResult does not block; after a lost connection
    // it may return null, which take handles.
    d->awaitResult();
    return take(PQgetResult(conn));
}

void PgResult::describe(const PGresult *r)
{
    m_columns = PQnfields(r);
    m_types.resize(size_t(m_columns));
    m_oids.resize(size_t(m_columns));
    m_record.clear();
    for (int c = 0; c < m_columns; ++c) {
        m_oids[size_t(c)] = PQftype(r, c);
        m_types[size_t(c)] = pgTypeOf(m_oids[size_t(c)]);
        QSqlField f(QString::fromUtf8(PQfname(r, c)), m_types[size_t(c)]);
        const int mod = PQfmod(r, c);
        // The numeric typmod is ((precision << 16) | scale) + 4: numeric(10,2) gives 655366, so
        // length 10 and precision (digits after the point) 2.
        if (m_oids[size_t(c)] == kNumericOid && mod >= 4) {
            f.setLength(((mod - 4) >> 16) & 0xffff);
            f.setPrecision((mod - 4) & 0xffff);
        } else if (mod >= 4) {
            // For varchar(30) the typmod is 34, giving length 30; a column without a modifier
            // reports -1 and keeps no length.
            f.setLength(mod - 4);
        }
        m_record.append(f);
    }
}

bool PgResult::take(PGresult *first)
{
    PgDriver *d = drv();
    // No result at all: the connection failed; finish releases the in-flight state.
    if (!first) {
        setLastError(pgError(QStringLiteral("Unable to get result"), d->m_conn, nullptr, QSqlError::ConnectionError));
        finish();
        return false;
    }
    switch (PQresultStatus(first)) {
    // Only the first row is here: the statement stays in flight, active and unfinished, and
    // fetchNext reads the rest.
    case PGRES_SINGLE_TUPLE:
        replace(first);
        describe(first);
        m_firstRowWaiting = true;
        setSelect(true);
        setActive(true);
        return true;
    // The whole result at once; in single-row mode this is also what a query with no rows gives
    // first.
    case PGRES_TUPLES_OK:
        replace(first);
        describe(first);
        m_stream = false;
        m_size = PQntuples(first);
        setSelect(true);
        break;
    case PGRES_COMMAND_OK:
    case PGRES_EMPTY_QUERY:
        replace(first);
        m_stream = false;
        setSelect(false);
        break;
    default:
        // finish reads what is left, so the connection is ready for the next statement.
        setLastError(pgError(QStringLiteral("Unable to create query"), d->m_conn, first));
        PQclear(first);
        finish();
        return false;
    }
    // Reads the remaining results, including those of further statements sent by reset, and fails
    // on the first error among them.
    if (!finish())
        return false;
    setActive(true);
    return true;
}

bool PgResult::finish()
{
    if (!m_inFlight)
        return true;
    m_inFlight = false;
    PgDriver *d = drv();
    // Another statement already took the connection and read or dropped this one's results.
    if (!d || d->m_inFlight != this)
        return true;
    const std::optional<QSqlError> failure = d->drain(false);
    // An error already recorded by take is kept; finish's own failure is recorded only when there
    // is none.
    if (failure && !lastError().isValid()) {
        setLastError(*failure);
        return false;
    }
    return !failure;
}

bool PgResult::fetch(int row)
{
    if (!isActive() || row < 0)
        return false;
    if (m_stream) {
        // Only the next row or the current one can be reached: at row 3, fetch(4) reads on,
        // fetch(3) is true and fetch(2) false.
        if (row == at() + 1 || (row == 0 && at() == QSql::BeforeFirstRow))
            return fetchNext();
        return row == at();
    }
    if (!m_result || row >= PQntuples(m_result))
        return false;
    setAt(row);
    return true;
}

bool PgResult::fetchFirst()
{
    // Once reading has begun, "first" succeeds only while still on row 0.
    if (m_stream && at() != QSql::BeforeFirstRow)
        return at() == 0;
    return fetch(0);
}

bool PgResult::fetchNext()
{
    if (!m_stream)
        return fetch(at() < 0 ? 0 : at() + 1);
    if (!isActive())
        return false;
    if (m_firstRowWaiting) {
        m_firstRowWaiting = false;
        setAt(0);
        return true;
    }
    if (!m_inFlight)
        return false; // the end was read, or the rows were dropped by another statement
    PgDriver *d = drv();
    if (!d || d->m_inFlight != this) {
        m_inFlight = false;
        return false;
    }
    if (d->m_waiting) {
        setLastError(QSqlError(QString(), kBusyText, QSqlError::StatementError));
        return false;
    }
    d->awaitResult();
    PGresult *r = PQgetResult(d->m_conn);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    // Each result holds one row, replacing the previous one.
    if (status == PGRES_SINGLE_TUPLE) {
        replace(r);
        setAt(at() < 0 ? 0 : at() + 1);
        return true;
    }
    if (status == PGRES_TUPLES_OK) {
        replace(r); // the end: it keeps the command's row count
        finish();
        return false;
    }
    // A null result means the connection failed; otherwise the statement failed partway through
    // its rows.
    setLastError(pgError(QStringLiteral("Unable to fetch row"), d->m_conn, r,
                         r ? QSqlError::StatementError : QSqlError::ConnectionError));
    if (r)
        PQclear(r);
    finish();
    return false;
}

bool PgResult::fetchLast()
{
    if (!m_stream)
        return m_result && fetch(PQntuples(m_result) - 1);
    // The rows are gone once read: there is no last row to stand on.
    while (fetchNext()) {
    }
    return false;
}

QVariant PgResult::data(int field)
{
    if (!m_result || field < 0 || field >= m_columns)
        return {};
    const int row = currentRow();
    const QMetaType type = m_types[size_t(field)];
    // A null value gives a null QVariant of the column's type.
    if (row < 0 || row >= PQntuples(m_result) || PQgetisnull(m_result, row, field))
        return QVariant(type);
    const char *val = PQgetvalue(m_result, row, field);
    const int len = PQgetlength(m_result, row, field);
    switch (type.id()) {
    case QMetaType::Bool:
        // Booleans arrive as the text 't' or 'f'.
        return QVariant(val[0] == 't');
    case QMetaType::Int:
        return QVariant(std::atoi(val));
    case QMetaType::LongLong:
        return QVariant(qlonglong(std::strtoll(val, nullptr, 10)));
    case QMetaType::Double: {
        // HighPrecision keeps a numeric as its exact text, such as "12345678901234567890.12",
        // which a double would round.
        if (m_oids[size_t(field)] == kNumericOid && numericalPrecisionPolicy() == QSql::HighPrecision)
            return QString::fromLatin1(val, len);
        double d = 0;
        const auto [end, ec] = std::from_chars(val, val + len, d);
        if (ec != std::errc() || end != val + len)
            d = QString::fromLatin1(val, len).toDouble();
        // The low-precision policies truncate toward zero: 2.9 gives 2.
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            return QVariant(int(d));
        case QSql::LowPrecisionInt64:
            return QVariant(qlonglong(d));
        default:
            return QVariant(d);
        }
    }
    case QMetaType::QDate: {
        const QDate date = FieldValue::strictIsoDate(QUtf8StringView(val, len));
        return QVariant(date.isValid() ? date : QDate::fromString(QString::fromLatin1(val, len), Qt::ISODate));
    }
    case QMetaType::QTime: {
        int used = 0;
        // Only the clock time is read; a timetz offset after it is not applied.
        return QVariant(timeFrom(val, len, &used));
    }
    case QMetaType::QDateTime:
        return QVariant(dateTimeFrom(val, len));
    case QMetaType::QByteArray: {
        size_t size = 0;
        // PQunescapeBytea decodes the text form into freshly allocated bytes, which are copied and
        // then freed with PQfreemem.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(val), &size);
        QByteArray ba(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(ba);
    }
    default:
        return QVariant(QString::fromUtf8(val, len));
    }
}

QString PgDriver::registeredName()
{
    static std::once_flag once;
    static const QString name = QStringLiteral("VETRA_PG");
    // Registers the driver with Qt once per process; std::call_once keeps concurrent first calls
    // from registering it twice.
    std::call_once(once, [] { QSqlDatabase::registerSqlDriver(name, new QSqlDriverCreator<PgDriver>); });
    return name;
}

PgDriver *PgDriver::of(const QSqlDriver *driver)
{
    // Null when the driver is not a PgDriver.
    return dynamic_cast<PgDriver *>(const_cast<QSqlDriver *>(driver));
}

PgDriver::PgDriver(QObject *parent) : QSqlDriver(parent) {}

PgDriver::~PgDriver()
{
    close();
}

bool PgDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    // Named placeholders are not listed, so Qt's query layer rewrites named binds to '?' markers
    // before prepare().
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

void PgDriver::setSession(const QByteArray &applicationName, const QList<std::pair<QByteArray, QByteArray>> &settings)
{
    // Only stored: they take effect at the next open().
    m_applicationName = applicationName;
    m_settings = settings;
}

bool PgDriver::open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
                    const QString &connectOptions)
{
    // Any earlier connection is closed first, dropping whatever it still had in flight.
    close();
    m_target.host.clear();
    m_target.port.clear();
    std::vector<std::pair<QByteArray, QByteArray>> params;
    // A later value replaces an earlier one for the same key, so the explicit arguments below
    // override connectOptions.
    const auto set = [&](const QByteArray &key, const QByteArray &value) {
        for (auto &p : params) {
            if (p.first == key) {
                p.second = value;
                return;
            }
        }
        params.emplace_back(key, value);
    };
    QByteArray options;
    if (!connectOptions.trimmed().isEmpty()) {
        char *error = nullptr;
        // Semicolons become spaces, so options written as Qt's "key=value;key=value" parse as
        // libpq's space-separated conninfo.
        PQconninfoOption *parsed = PQconninfoParse(QString(connectOptions).replace(QLatin1Char(';'), QLatin1Char(' ')).toUtf8().constData(), &error);
        if (!parsed) {
            setLastError(QSqlError(QStringLiteral("Unable to connect"), QString::fromUtf8(error ? error : ""),
                                   QSqlError::ConnectionError));
            PQfreemem(error);
            setOpenError(true);
            return false;
        }
        for (const PQconninfoOption *o = parsed; o->keyword; ++o) {
            if (!o->val)
                continue;
            // A given options value is kept apart and appended after the session settings instead
            // of replacing them.
            if (qstrcmp(o->keyword, "options") == 0)
                options = o->val;
            else
                set(o->keyword, o->val);
        }
        PQconninfoFree(parsed);
    }
    if (!db.isEmpty())
        set("dbname", db.toUtf8());
    if (!user.isEmpty())
        set("user", user.toUtf8());
    if (!password.isEmpty())
        set("password", password.toUtf8());
    if (!host.isEmpty())
        set("host", host.toUtf8());
    if (port > 0)
        set("port", QByteArray::number(port));
    set("client_encoding", "UTF8");
    if (!m_applicationName.isEmpty())
        set("application_name", m_applicationName);
    QByteArrayList session;
    for (const auto &[name, value] : std::as_const(m_settings))
        session << settingOption(name, value);
    if (!options.isEmpty())
        session << options;
    // For example "-c a=1 -c b=2" followed by the given options.
    if (!session.isEmpty())
        set("options", session.join(' '));

    // libpq leaves the connection attempt's timeout to the caller of its non-blocking calls.
    auto deadline = std::chrono::steady_clock::time_point::max();
    std::vector<const char *> keys, values;
    for (const auto &[key, value] : params) {
        keys.push_back(key.constData());
        values.push_back(value.constData());
        if (key == "connect_timeout" && value.toInt() > 0)
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(qMax(2, value.toInt()));
        // Kept for sameServer and for waitForServer.
        if (key == "host")
            m_target.host = value;
        if (key == "port")
            m_target.port = value;
    }
    // libpq reads the keyword and value arrays up to a null entry.
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // expand_dbname is 0, so dbname is taken as a name and never parsed as a connection string.
    m_conn = PQconnectStartParams(keys.data(), values.data(), 0);
    if (m_conn)
        PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
    m_target.conn = m_conn;
    m_silent = false;
    m_cancelled = false;
    bool timedOut = false;
    // Polling starts by waiting for the socket to be writable, as libpq asks after
    // PQconnectStartParams.
    if (m_conn && PQstatus(m_conn) != CONNECTION_BAD) {
        const auto step = [this] {
            switch (PQconnectPoll(m_conn)) {
            case PGRES_POLLING_READING:
                return SocketNeed::Read;
            case PGRES_POLLING_WRITING:
                return SocketNeed::ReadWrite;
            default:
                return SocketNeed::Done;
            }
        };
        ServerWaitRequest request;
        request.connecting = true;
        request.deadline = deadline;
        // Marks the wait, so a statement asked for while connecting is refused.
        m_waiting = true;
        const ServerWaitOutcome outcome = waitForServer(m_target, SocketNeed::ReadWrite, step, request);
        m_waiting = false;
        m_silent = outcome.abandoned;
        m_cancelled = outcome.cancelled;
        timedOut = outcome.timedOut;
    }
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        QString text = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)) : QStringLiteral("out of memory");
        // A cancel or a timeout replaces libpq's own message with a fixed text.
        if (m_cancelled)
            text = QStringLiteral("connection attempt cancelled");
        else if (m_silent || timedOut)
            text = QStringLiteral("timeout expired");
        setLastError(QSqlError(QStringLiteral("Unable to connect"), text, QSqlError::ConnectionError));
        if (m_conn)
            PQfinish(m_conn);
        m_conn = nullptr;
        m_target.conn = nullptr;
        setOpenError(true);
        return false;
    }
    // Non-blocking from here on: every send may stay partly written, which is why m_flushPending
    // and PQflush in awaitResult exist.
    PQsetnonblocking(m_conn, 1);
    setOpen(true);
    setOpenError(false);
    return true;
}

void PgDriver::close()
{
    // The result in flight is unlinked, so its later fetches stop instead of reading from a closed
    // connection.
    if (m_inFlight) {
        m_inFlight->m_inFlight = false;
        m_inFlight = nullptr;
    }
    m_unread = false;
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_target.conn = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *PgDriver::createResult() const
{
    return new PgResult(this);
}

QVariant PgDriver::handle() const
{
    return QVariant::fromValue(m_conn);
}

bool PgDriver::execSimple(const char *sql, const QString &what)
{
    // Returns false without setting an error when there is no connection or the driver is inside a
    // wait.
    if (!m_conn || m_waiting)
        return false;
    endStatement();
    beginStatement();
    if (!PQsendQuery(m_conn, sql)) {
        setLastError(pgError(what, m_conn, nullptr, QSqlError::TransactionError));
        return false;
    }
    m_flushPending = true;
    // Reads every result of the command; the first failure becomes a transaction error carrying
    // the server's text and SQLSTATE.
    const std::optional<QSqlError> failure = drain(false);
    if (failure) {
        setLastError(QSqlError(what, failure->databaseText(), QSqlError::TransactionError, failure->nativeErrorCode()));
        return false;
    }
    return true;
}

bool PgDriver::beginTransaction()
{
    return execSimple("BEGIN", QStringLiteral("Could not begin transaction"));
}

bool PgDriver::commitTransaction()
{
    return execSimple("COMMIT", QStringLiteral("Could not commit transaction"));
}

bool PgDriver::rollbackTransaction()
{
    return execSimple("ROLLBACK", QStringLiteral("Could not rollback transaction"));
}

QString PgDriver::formatValue(const QSqlField &field, bool trimStrings) const
{
    const QVariant v = field.value();
    if (field.isNull() || FieldValue::bindsNull(v))
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        QByteArray text = v.toString().toUtf8();
        if (trimStrings)
            text = text.trimmed();
        if (m_conn) {
            // PQescapeLiteral quotes for this connection's encoding and string settings, and may
            // return the E'...' form; without a connection Qt's generic quoting is used.
            char *quoted = PQescapeLiteral(m_conn, text.constData(), size_t(text.size()));
            if (quoted) {
                const QString out = QString::fromUtf8(quoted);
                PQfreemem(quoted);
                return out;
            }
        }
        return QSqlDriver::formatValue(field, trimStrings);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // A bytea hex literal: bytes 01 and ff give '\x01ff'::bytea.
        return QStringLiteral("'\\x") + QString::fromLatin1(bytes.toHex()) + QStringLiteral("'::bytea");
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        const QString text = QString::fromLatin1(doubleText(d));
        // NaN and the infinities are quoted: unquoted they would read as names.
        return std::isfinite(d) ? text : QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        // Dates and times as quoted text, in the same form used for parameters.
        return QLatin1Char('\'') + QString::fromLatin1(paramText(v)) + QLatin1Char('\'');
    default:
        return QSqlDriver::formatValue(field, trimStrings);
    }
}

QString PgDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    // A name already in double quotes is left as is; otherwise inner quotes are doubled: my"tab
    // becomes "my""tab", which also keeps its case.
    if (identifier.startsWith(QLatin1Char('"')) && identifier.endsWith(QLatin1Char('"')) && identifier.size() > 1)
        return identifier;
    QString out = identifier;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

void PgDriver::beginStatement()
{
    // Cleared so that the timeout and cancel flags describe only the coming statement's waits.
    m_silent = false;
    m_cancelled = false;
}

bool PgDriver::await(const std::function<SocketNeed()> &step, bool cancelFirst)
{
    if (!m_conn)
        return false;
    // One step first: when libpq needs nothing more, no wait is set up at all.
    const SocketNeed need = step();
    // A cancel is sent even when the answer is already here: the statement may still be running.
    if (need == SocketNeed::Done && !cancelFirst)
        return true;
    ServerWaitRequest request;
    request.cancelFirst = cancelFirst;
    m_waiting = true;
    const ServerWaitOutcome outcome = waitForServer(m_target, need, step, request);
    m_waiting = false;
    // The flags accumulate over the statement's waits until the next beginStatement.
    m_silent = m_silent || outcome.abandoned;
    m_cancelled = m_cancelled || outcome.cancelled;
    if (outcome.abandoned) {
        // The watch shut the socket down: libpq learns it on its next read and gives the
        // connection up, so no later call waits on it.
        PQconsumeInput(m_conn);
        return false;
    }
    // A wait that ends with the connection no longer OK reports failure.
    return PQstatus(m_conn) == CONNECTION_OK;
}

bool PgDriver::awaitResult(bool cancelFirst)
{
    return await(
        [this] {
            // Unsent query text is flushed before any reading.
            if (m_flushPending) {
                const int flushed = PQflush(m_conn);
                // Data is still unsent: input is read meanwhile, so a server blocked on writing
                // can go on, and the wait is for both directions.
                if (flushed > 0)
                    return PQconsumeInput(m_conn) ? SocketNeed::ReadWrite : SocketNeed::Done;
                m_flushPending = false;
                // A flush error ends the wait; PQgetResult then reports the failure.
                if (flushed < 0)
                    return SocketNeed::Done;
            }
            // Not busy: a whole result can be taken without blocking.
            if (!PQisBusy(m_conn))
                return SocketNeed::Done;
            // Reading failed, so the connection is broken: nothing more to wait for.
            if (!PQconsumeInput(m_conn))
                return SocketNeed::Done;
            return PQisBusy(m_conn) ? SocketNeed::Read : SocketNeed::Done;
        },
        cancelFirst);
}

std::optional<QSqlError> PgDriver::drain(bool cancelIfBusy)
{
    // A server that sends rows faster than they are dropped here never leaves the connection busy:
    // past this many rows the rest is cancelled all the same.
    constexpr int rowsDroppedBeforeCancel = 1000;
    std::optional<QSqlError> failure;
    bool cancelSent = false;
    int dropped = 0;
    while (m_conn) {
        const bool many = dropped >= rowsDroppedBeforeCancel;
        // Waits when there is text to flush, libpq is busy, or too many rows were dropped while a
        // cancel is still allowed.
        if (m_flushPending || PQisBusy(m_conn) || (cancelIfBusy && !cancelSent && many)) {
            // A cancel is sent at most once, only when allowed, with nothing left to write, and
            // while the statement is still busy after reading input or has passed the row limit.
            const bool cancel = cancelIfBusy && !cancelSent && !m_flushPending && PQconsumeInput(m_conn) && (many || PQisBusy(m_conn));
            cancelSent = cancelSent || cancel;
            awaitResult(cancel);
        }
        PGresult *r = PQgetResult(m_conn);
        // Null: every result of the statement has been read.
        if (!r)
            break;
        const ExecStatusType status = PQresultStatus(r);
        dropped += status == PGRES_SINGLE_TUPLE ? 1 : 0;
        // Only the first failure is kept; later results are still read so the connection ends
        // idle.
        if ((status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE) && !failure)
            failure = pgError(QStringLiteral("Unable to create query"), m_conn, r);
        PQclear(r);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_BOTH) {
            // A COPY FROM STDIN is ended at once with an error message, so the server abandons the
            // copy and sends its final result.
            PQputCopyEnd(m_conn, "no data");
            m_flushPending = true;
        } else if (status == PGRES_COPY_OUT) {
            // Its rows are read and dropped; the end comes as a result.
            await([this] {
                char *row = nullptr;
                for (;;) {
                    // Asynchronous read: 0 means wait for more input; a negative value means the
                    // copy ended or failed, and its result follows through PQgetResult.
                    const int n = PQgetCopyData(m_conn, &row, 1);
                    if (n > 0) {
                        PQfreemem(row);
                        continue;
                    }
                    if (n < 0)
                        return SocketNeed::Done;
                    return PQconsumeInput(m_conn) ? SocketNeed::Read : SocketNeed::Done;
                }
            });
        }
    }
    // After draining, no query is in flight and none has unread rows.
    if (m_inFlight) {
        m_inFlight->m_inFlight = false;
        m_inFlight = nullptr;
    }
    m_unread = false;
    return failure;
}

bool PgDriver::sameServer(const PgDriver &other) const
{
    return m_target.host == other.m_target.host && m_target.port == other.m_target.port;
}

void PgDriver::giveUp()
{
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK)
        return;
    ::shutdown(PQsocket(m_conn), SHUT_RDWR);
    m_silent = true;
    // libpq learns it here or at its next read, which then finds the end at once.
    PQconsumeInput(m_conn);
}

PGresult *PgDriver::sendCommand(const QByteArray &sql)
{
    if (!m_conn || m_waiting)
        return nullptr;
    endStatement();
    beginStatement();
    m_inTransactionBlock = PQtransactionStatus(m_conn) != PQTRANS_IDLE;
    // Send failures give a null result, with the cause left in libpq's connection message.
    if (!PQsendQuery(m_conn, sql.constData()))
        return nullptr;
    m_flushPending = true;
    awaitResult();
    // The caller owns this result and must PQclear it; the rest of the command's results stay in
    // libpq, and since the connection then reports PQTRANS_ACTIVE the next endStatement reads
    // them.
    return PQgetResult(m_conn);
}

void PgDriver::endStatement()
{
    // Nothing is read while the driver is inside a wait, which would reenter libpq; the work stays
    // marked for a later call.
    if (!m_conn || m_waiting)
        return;
    if (m_inFlight) {
        // Its rows are dropped: reading on ends there, as under QPSQL.
        m_inFlight->m_inFlight = false;
        m_inFlight = nullptr;
        m_unread = true;
    }
    // Nothing left to read: no unread rows, and no command still running on the connection.
    if (!m_unread && PQtransactionStatus(m_conn) != PQTRANS_ACTIVE)
        return;
    // Cancelled, a statement would abort the transaction it runs in: there its rows are read.
    drain(!m_inTransactionBlock);
}

} // namespace vetra::db
