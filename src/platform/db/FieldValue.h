#pragma once

#include "platform/db/ConnectionParams.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUtf8StringView>
#include <QVariant>

namespace vetra::db {

// What a result column holds, as far as the engines differ: SQLite keeps dates as ISO text, so a
// column declared DATE or DATETIME/TIMESTAMP is read back as QDate/QDateTime.
enum class ColumnKind { Plain, Date, DateTime };

// Conversions between engine values, the values screens see, and the values bound to SQL.
class FieldValue
{
public:
    // The kind of a column from its declared SQL type ("DATE", "datetime", "TIMESTAMP", ...).
    static ColumnKind kindFromDeclaredType(const QString &declared);

    // An engine value as screens see it: dates of Date/DateTime columns become QDate/QDateTime
    // (an empty or unreadable text becomes a null of that type).
    static QVariant normalized(const QVariant &raw, ColumnKind kind);

    // The value's text in the program's formats: dates "dd/MM/yyyy", date-times
    // "dd/MM/yyyy HH:mm:ss", numbers with ',' as decimal separator and no grouping; null gives "".
    static QString toText(const QVariant &v);
    static qint64 toInt64(const QVariant &v);
    static double toDouble(const QVariant &v);
    static bool toBool(const QVariant &v);
    // Accept QDate, QDateTime and ISO text ('yyyy-MM-dd', 'yyyy-MM-dd HH:mm:ss', with 'T' or fraction).
    static QDate toDate(const QVariant &v);
    static QDateTime toDateTime(const QVariant &v);
    // The same for a text held as UTF-8 bytes (SQLite's dates in the row cache), without a QString
    // on the way when the text is plain ISO.
    static QDate dateFromUtf8(QUtf8StringView text);
    static QDateTime dateTimeFromUtf8(QUtf8StringView text);
    // Exactly 'yyyy-MM-dd' naming a valid date, else an invalid QDate: a quick reader for text that
    // is almost always in that form, with the general parser as the caller's fallback.
    static QDate strictIsoDate(QUtf8StringView text);

    // The value handed to the driver: dates as ISO text on SQLite, date-times as
    // 'yyyy-MM-dd HH:mm:ss' text on both engines (no time-zone shift), booleans as 0/1.
    // On SQLite a date-time at midnight is the date alone ('yyyy-MM-dd'), so a date and the
    // midnight of its day are equal and compare with other date-times as PostgreSQL compares
    // a date with a timestamp.
    static QVariant forBinding(const QVariant &v, Engine engine);

    static bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }
    // Null as the PostgreSQL driver binds it (and as a row read compares): an invalid or null
    // variant, or a null text or bytes, or an invalid date, time or date-time.
    static bool bindsNull(const QVariant &v);
};

} // namespace vetra::db
