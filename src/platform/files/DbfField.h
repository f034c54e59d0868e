#pragma once

#include <QString>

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

    // The name as stored in the file. dBase keeps at most 10 characters, so a longer name
    // becomes its first 6 characters, '_' and 3 characters (0-9, A-Z: FNV-1a of the whole name
    // upper-cased, modulo 36^3): "str_national_lang_driver" -> "str_na_MMJ". The result depends
    // on the name alone, so a reader finds the column by the long name too. It is part of the
    // file format: changing it orphans the tables already written. Names of 10 characters or
    // fewer are kept as given, case included (dBase itself compares names case-blind).
    static QString storedName(const QString &name);

    bool operator==(const DbfField &) const = default;

    // The field a table column of a declared SQL type becomes when a table is copied to dBase:
    // texts keep their width (at most 254), integers and decimals their digits, dates "D",
    // booleans "L". A date-time column becomes 19 characters of text (a "D" field would lose
    // the time) and sets *dateTime.
    static DbfField forColumn(const QString &column, const QString &declaredType, bool *dateTime = nullptr);
};

} // namespace vetra::files
