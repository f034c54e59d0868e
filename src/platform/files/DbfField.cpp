#include "platform/files/DbfField.h"

namespace vetra::files {

namespace {

constexpr int kMaxNameLength = 10;
constexpr int kPrefixLength = 6;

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

QString DbfField::storedName(const QString &name)
{
    if (name.size() <= kMaxNameLength)
        return name;
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    quint32 h = fnv1a(name.toUpper().toUtf8()) % (36 * 36 * 36);
    QString suffix(3, QLatin1Char('0'));
    for (int i = 2; i >= 0; --i) {
        suffix[i] = QLatin1Char(digits[h % 36]);
        h /= 36;
    }
    return name.left(kPrefixLength) + QLatin1Char('_') + suffix;
}

} // namespace vetra::files
