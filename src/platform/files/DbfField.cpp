/*
 * Builds DbfField descriptions. Small factories fix each dBase type's shape (a date is always 8
 * wide, a logical 1). storedNames and legacyStoredName turn long column names into the at most 10
 * characters a file keeps. forColumn maps a declared SQL type to a field. Nothing here keeps state
 * between calls, so the same input always gives the same fields and names.
 */
#include "platform/files/DbfField.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

namespace vetra::files {

namespace {

// Six prefix characters, '_' and three suffix characters make exactly maxNameLength.
constexpr int kLegacyPrefixLength = 6;

// FNV-1a: fixed across runs, platforms and Qt versions, unlike qHash.
quint32 fnv1a(const QByteArray &bytes)
{
    quint32 h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace

DbfField DbfField::character(const QString &name, int width)
{
    return {name, Type::Character, width, 0};
}

DbfField DbfField::numeric(const QString &name, int width, int decimals)
{
    return {name, Type::Numeric, width, decimals};
}

DbfField DbfField::integer(const QString &name, int width)
{
    return {name, Type::Numeric, width, 0};
}

DbfField DbfField::date(const QString &name)
{
    return {name, Type::Date, 8, 0};
}

DbfField DbfField::logical(const QString &name)
{
    return {name, Type::Logical, 1, 0};
}

QStringList DbfField::storedNames(const QStringList &names)
{
    QStringList stored = names;
    QSet<QString> taken;
    // Names that fit are kept first, so a cut never takes the name of a column given in full.
    for (const QString &name : names) {
        if (name.size() <= maxNameLength)
            taken.insert(name.toUpper());
    }
    // "int_schema_cache_size" cuts to "int_schema", which is then taken, so
    // "int_schema_cache_time" tries "int_schem1". From n = 10 the number takes two places and the
    // prefix shrinks to 8 characters. Names are compared upper-cased, matching the case-blind
    // lookup in readers.
    for (QString &name : stored) {
        if (name.size() <= maxNameLength)
            continue;
        QString cut = name.left(maxNameLength);
        for (int n = 1; taken.contains(cut.toUpper()); ++n) {
            const QString number = QString::number(n);
            cut = name.left(maxNameLength - number.size()) + number;
        }
        taken.insert(cut.toUpper());
        name = cut;
    }
    return stored;
}

QString DbfField::legacyStoredName(const QString &name)
{
    if (name.size() <= maxNameLength)
        return name;
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The hash is reduced to three base-36 digits, which the loop fills from the right, so
    // suffix[0] is the most significant.
    quint32 h = fnv1a(name.toUpper().toUtf8()) % (36 * 36 * 36);
    QString suffix(3, QLatin1Char('0'));
    for (int i = 2; i >= 0; --i) {
        suffix[i] = QLatin1Char(digits[h % 36]);
        h /= 36;
    }
    return name.left(kLegacyPrefixLength) + QLatin1Char('_') + suffix;
}

namespace {

// The numbers between the parentheses of a declared type: "VARCHAR(80)" -> {80}.
QList<int> typeArguments(const QString &declared)
{
    // Only the first parenthesized group is read; a part that is not a number becomes 0 through
    // toInt.
    static const QRegularExpression args(QStringLiteral("\\(([^)]*)\\)"));
    QList<int> values;
    const QRegularExpressionMatch m = args.match(declared);
    if (!m.hasMatch())
        return values;
    for (const QString &part : m.captured(1).split(QLatin1Char(',')))
        values << part.trimmed().toInt();
    return values;
}

} // namespace

DbfField DbfField::forColumn(const QString &column, const QString &declaredType, bool *dateTime)
{
    constexpr int maxText = 254;
    const QString name = column.toUpper();
    const QString type = declaredType.trimmed().toUpper();
    const QList<int> args = typeArguments(type);
    if (dateTime)
        *dateTime = false;
    // The tests run in this order, so any type containing CHAR is text, and INT is only tried
    // after DATE and BOOL. A CHAR width that is missing or outside 1..254 becomes 254.
    if (type.contains(QLatin1String("CHAR"))) {
        const int width = args.value(0, maxText);
        return character(name, width >= 1 && width <= maxText ? width : maxText);
    }
    if (type.startsWith(QLatin1String("TIMESTAMP")) || type.startsWith(QLatin1String("DATETIME"))) {
        if (dateTime)
            *dateTime = true;
        return character(name, 19);
    }
    if (type == QLatin1String("DATE"))
        return date(name);
    if (type.startsWith(QLatin1String("BOOL")))
        return logical(name);
    if (type.contains(QLatin1String("INT"))) {
        const int width = type.startsWith(QLatin1String("SMALLINT")) ? 6
                          : type.startsWith(QLatin1String("BIGINT"))  ? 20
                                                                      : 11;
        return integer(name, width);
    }
    if (type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL"))) {
        // NUMERIC(10,2) gives width 12 with 2 decimals, and NUMERIC(10) an integer of width 11.
        // With no arguments the width is 19. Widths stop at 20, and decimals leave two places, so
        // NUMERIC(30,25) gives width 20 with 18 decimals.
        const int precision = args.value(0, 18);
        const int scale = args.value(1, 0);
        // Sign and decimal point beside the digits.
        const int width = qMin(precision + (scale > 0 ? 2 : 1), 20);
        return scale > 0 ? numeric(name, width, qMin(scale, width - 2)) : integer(name, width);
    }
    if (type.startsWith(QLatin1String("DOUBLE")) || type.startsWith(QLatin1String("FLOAT"))
        || type.startsWith(QLatin1String("REAL")))
        return numeric(name, 20, 6);
    // An unrecognised or empty type becomes text of the full 254.
    return character(name, maxText);
}

} // namespace vetra::files
