#pragma once

#include <QString>
#include <QStringList>

namespace vetra::files {

// One column of a dBase III table.
struct DbfField
{
    enum class Type : char {
        Character = 'C',
        Numeric = 'N', // with decimals read as double, without as qint64
        Date = 'D',
        Logical = 'L',
        Other = '?',   // a type we only read, as its trimmed text (memo, ...)
    };

    QString name;
    Type type = Type::Character;
    int width = 0;
    int decimals = 0;

    static DbfField character(const QString &name, int width);
    static DbfField numeric(const QString &name, int width, int decimals);
    static DbfField integer(const QString &name, int width);
    static DbfField date(const QString &name);
    static DbfField logical(const QString &name);

    // The names as stored in a file, in the order given. dBase keeps at most 10 characters, so
    // a longer name is cut to its first 10, as dBase tools do ("mesBorrifacao" -> "mesBorrifa").
    // Only where a cut would give a name already taken (ignoring case) by a name of 10
    // characters or fewer (kept as given, case included) or by an earlier cut, its last
    // characters give way to the first free number from 1: "int_schema_cache_size" then
    // "int_schema_cache_time" become "int_schema" and "int_schem1". The result depends on the
    // names and their order alone.
    static QStringList storedNames(const QStringList &names);
    // How tables written before kept a long name: its first 6 characters, '_' and 3 characters
    // (0-9, A-Z: FNV-1a of the whole name upper-cased, modulo 36^3), "str_national_lang_driver"
    // -> "str_na_MMJ". Readers still find such columns by the long name.
    static QString legacyStoredName(const QString &name);
    static constexpr int maxNameLength = 10;

    bool operator==(const DbfField &) const = default;

    // The field a table column of a declared SQL type becomes when a table is copied to dBase:
    // texts keep their width (at most 254), integers and decimals their digits, dates "D",
    // booleans "L". A date-time column becomes 19 characters of text (a "D" field would lose
    // the time) and sets *dateTime.
    static DbfField forColumn(const QString &column, const QString &declaredType, bool *dateTime = nullptr);
};

} // namespace vetra::files
