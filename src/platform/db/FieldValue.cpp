/*
 * Converts values between what the engines return, what screens read and what is bound to SQL.
 * Date and date-time text is first tried by strict template readers over raw UTF-16 or UTF-8
 * characters, which accept only the ISO shapes the program writes. Only when those readers fail is
 * a QString trimmed and handed to Qt's parsers. Numbers are read and written with the C locale and
 * a comma as the decimal separator. forBinding() is the one place that shapes values per engine.
 */
#include "platform/db/FieldValue.h"

#include <QLocale>
#include <type_traits>

namespace vetra::db {

namespace {

const QString kIsoDate = QStringLiteral("yyyy-MM-dd");
const QString kIsoDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Strict readers for the shapes this program writes. They answer only when the text is exactly
// that shape and a valid date or time (an invalid result means "ask the general parser"), so the
// fast and the general path always agree.
template <typename Char>
bool digits(const Char *s, int n, int *value)
{
    // Subtracting '0' in unsigned arithmetic makes any character below '0' wrap to a huge value,
    // so the single d > 9 test rejects every non-digit. make_unsigned keeps a high UTF-8 byte from
    // turning negative first. On failure, value is left untouched.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned d = unsigned(std::make_unsigned_t<Char>(s[i])) - unsigned('0');
        if (d > 9)
            return false;
        v = v * 10 + int(d);
    }
    *value = v;
    return true;
}

// 'yyyy-MM-dd' as the first ten characters.
template <typename Char>
QDate isoDate(const Char *s, qsizetype n)
{
    int y = 0, m = 0, d = 0;
    // Only the first ten characters are checked, so trailing text is ignored. A month of 13, or a
    // day past the month's end, fails QDate::isValid and gives an invalid date, which is the
    // signal to fall back.
    if (n < 10 || s[4] != Char('-') || s[7] != Char('-') || !digits(s, 4, &y) || !digits(s + 5, 2, &m)
        || !digits(s + 8, 2, &d) || !QDate::isValid(y, m, d))
        return {};
    return QDate(y, m, d);
}

// 'yyyy-MM-dd' or 'yyyy-MM-dd HH:mm:ss' (or with 'T') as the whole text.
template <typename Char>
QDateTime isoDateTime(const Char *s, qsizetype n)
{
    // Any other length, such as text with fractional seconds or surrounding spaces, goes to the
    // general parser.
    if (n != 10 && n != 19)
        return {};
    const QDate date = isoDate(s, n);
    if (!date.isValid())
        return {};
    if (n == 10)
        return QDateTime(date, QTime(0, 0));
    int h = 0, m = 0, sec = 0;
    if ((s[10] != Char(' ') && s[10] != Char('T')) || s[13] != Char(':') || s[16] != Char(':') || !digits(s + 11, 2, &h)
        || !digits(s + 14, 2, &m) || !digits(s + 17, 2, &sec) || !QTime::isValid(h, m, sec))
        return {};
    return QDateTime(date, QTime(h, m, sec));
}

QDate dateFromText(const QString &s)
{
    // The fast path runs on the untrimmed text. The fallback trims it and keeps the first ten
    // characters, so leading spaces are accepted there.
    const QDate fast = isoDate(s.utf16(), s.size());
    return fast.isValid() ? fast : QDate::fromString(s.trimmed().left(10), kIsoDate);
}

QDateTime parseDateTime(const QString &raw)
{
    if (QDateTime fast = isoDateTime(raw.utf16(), raw.size()); fast.isValid())
        return fast;
    const QString s = raw.trimmed();
    // After trimming, ten characters can only be a date, which is read as its midnight.
    if (s.size() == 10)
        return QDateTime(QDate::fromString(s, kIsoDate), QTime(0, 0));
    QString t = s;
    if (t.size() > 10 && t.at(10) == QLatin1Char('T'))
        t[10] = QLatin1Char(' ');
    QDateTime dt = QDateTime::fromString(t.left(19), kIsoDateTime);
    // The fraction needs at least one digit after the dot. mid(19, 4) keeps the dot and up to
    // three digits, so ".5" adds 500 ms and ".1234" adds 123 ms. Anything else after the seconds
    // is ignored.
    if (dt.isValid() && t.size() > 20 && t.at(19) == QLatin1Char('.'))
        dt = dt.addMSecs(qRound(t.mid(19, 4).toDouble() * 1000));
    return dt;
}

bool isNumeric(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

ColumnKind FieldValue::kindFromDeclaredType(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    // Prefix matches let forms such as "TIMESTAMP WITH TIME ZONE" count, while DATE must be the
    // whole declared type.
    if (t.startsWith(QLatin1String("DATETIME")) || t.startsWith(QLatin1String("TIMESTAMP")))
        return ColumnKind::DateTime;
    if (t == QLatin1String("DATE"))
        return ColumnKind::Date;
    return ColumnKind::Plain;
}

QVariant FieldValue::normalized(const QVariant &raw, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Plain:
        return raw;
    case ColumnKind::Date:
        if (raw.metaType().id() == QMetaType::QDate)
            return raw;
        // A null becomes a variant of the column's type with no value; other input is converted
        // with toDate.
        return isNull(raw) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(toDate(raw));
    case ColumnKind::DateTime:
        if (raw.metaType().id() == QMetaType::QDateTime)
            return raw;
        return isNull(raw) ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(toDateTime(raw));
    }
    return raw;
}

QString FieldValue::toText(const QVariant &v)
{
    if (isNull(v))
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // The C locale gives no grouping and the shortest exact digits. The point is then swapped
        // for a comma, so 1234.5 gives "1234,5".
        QString s = QLocale::c().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    default:
        return v.toString();
    }
}

qint64 FieldValue::toInt64(const QVariant &v)
{
    if (isNull(v))
        return 0;
    const int id = v.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float)
        return qint64(v.toDouble()); // truncates, as the old integer conversion did
    if (id == QMetaType::QString) {
        bool ok = false;
        const QString s = v.toString().trimmed();
        const qint64 n = s.toLongLong(&ok);
        // Text that is not an integer is read as a decimal and truncated, so "12,7" gives 12.
        return ok ? n : qint64(toDouble(v));
    }
    return v.toLongLong();
}

double FieldValue::toDouble(const QVariant &v)
{
    if (isNull(v))
        return 0.0;
    if (v.metaType().id() == QMetaType::QString) {
        // PostgreSQL numeric may arrive as text; settings typed with a decimal comma too.
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return QLocale::c().toDouble(s);
    }
    return v.toDouble();
}

bool FieldValue::bindsNull(const QVariant &v)
{
    if (isNull(v))
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        // Only a null string binds null; an empty but non-null string does not.
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    default:
        return false;
    }
}

bool FieldValue::toBool(const QVariant &v)
{
    if (isNull(v))
        return false;
    const int id = v.metaType().id();
    if (id == QMetaType::Bool)
        return v.toBool();
    // Any non-zero number is true, e.g. 0.5. Text is compared upper-cased after trimming, and
    // anything not in the list, including empty text, is false.
    if (isNumeric(id))
        return v.toDouble() != 0.0;
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("T")
        || s == QLatin1String("S") || s == QLatin1String("SIM");
}

QDate FieldValue::toDate(const QVariant &v)
{
    if (isNull(v))
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        return dateFromText(v.toString());
    }
}

QDate FieldValue::dateFromUtf8(QUtf8StringView text)
{
    const QDate fast = isoDate(text.data(), text.size());
    return fast.isValid() ? fast : dateFromText(text.toString());
}

QDate FieldValue::strictIsoDate(QUtf8StringView text)
{
    return text.size() == 10 ? isoDate(text.data(), text.size()) : QDate();
}

QDateTime FieldValue::dateTimeFromUtf8(QUtf8StringView text)
{
    if (QDateTime fast = isoDateTime(text.data(), text.size()); fast.isValid())
        return fast;
    return parseDateTime(text.toString());
}

QDateTime FieldValue::toDateTime(const QVariant &v)
{
    if (isNull(v))
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    default:
        return parseDateTime(v.toString());
    }
}

QVariant FieldValue::forBinding(const QVariant &v, Engine engine)
{
    if (isNull(v))
        return v.isValid() ? QVariant(v.metaType()) : QVariant();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return engine == Engine::Sqlite ? QVariant(v.toDate().toString(kIsoDate)) : v;
    case QMetaType::QDateTime: {
        // Plain text, no zone: it lands in a timestamp column exactly as the screen had it.
        const QDateTime dt = v.toDateTime();
        // PostgreSQL compares a date with a timestamp at midnight of that day. On SQLite both are
        // text, so midnight is written as the date alone: a date and its midnight are then one
        // text, and every other time of that day sorts after it. Milliseconds are not kept, so
        // midnight is judged on the seconds that are written.
        const QTime t = dt.time();
        // The time's milliseconds are not checked, so 00:00:00.500 also binds as the date alone on
        // SQLite.
        if (engine == Engine::Sqlite && t.hour() == 0 && t.minute() == 0 && t.second() == 0)
            return dt.date().toString(kIsoDate);
        return dt.toString(kIsoDateTime);
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v;
    }
}

} // namespace vetra::db
