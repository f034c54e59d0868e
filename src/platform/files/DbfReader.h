#pragma once

#include "platform/files/DbfField.h"

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <memory>
#include <optional>

namespace vetra::files {

class ShapelibIo;

// Reads a dBase table row by row (one row in memory at a time), values by field name.
//
//   DbfReader table(path);
//   while (table.next())
//       use(table.value("str_alias"));
//
// Values (text is taken as code page 1252):
//   C       QString without the trailing spaces dBase pads with (leading ones are kept)
//   N, F    with decimals a double, without a qint64; blank or '*' -> null
//   D       QDate; blank or "00000000" -> null
//   L       T/t/Y/y -> true, F/f/N/n -> false, '?' or blank -> null
//   other   the trimmed text
// Rows marked deleted are skipped. A null is a QVariant of the field's type that isNull().
// Errors throw FileError: NotFound when the file does not exist, ReadFailed otherwise
// (unreadable file, a value that is not of its field's type, a field that does not exist,
// a value refused by the checked reads below).
//
// Values bound for a database column go through the checked reads, so a file nobody checked
// cannot overflow a column or put control bytes into it, and both engines see the same:
//   wholeNumber  a number (a numeric field, or a text holding one) rounded to the nearest
//                whole number (halves away from zero), refused when it is not finite or
//                lies outside [min, max]; blank -> nullopt
//   text         the field's text as value() gives it, refused when it holds a control
//                character (NUL, a line break, ...) or is longer than maxLength (< 0: any)
// Their errors name the field, the row (counted from 1, deleted rows included) and the file.
class DbfReader
{
public:
    // writtenNames: the field names the table was written with, in order, when the reader
    // knows them; they let a long name find its column also where its first 10 characters
    // are those of another name (DbfField::storedNames).
    explicit DbfReader(const QString &path, const QStringList &writtenNames = {});
    ~DbfReader();
    DbfReader(const DbfReader &) = delete;
    DbfReader &operator=(const DbfReader &) = delete;

    QString path() const { return m_path; }
    const QList<DbfField> &fields() const { return m_fields; }
    // Rows in the file, those marked deleted included.
    qint64 rowCount() const { return m_count; }

    // Index of a field, ignoring case. A name longer than 10 characters also finds the column
    // DbfWriter stored it under: as the written names place it when it is one of them, else the
    // column of its first 10 characters; and the column older tables named it
    // (DbfField::legacyStoredName). -1 when there is none.
    int fieldIndex(const QString &name) const;

    // Moves to the next row that is not deleted; false after the last.
    bool next();

    QVariant value(int field) const;
    QVariant value(const QString &name) const;

    std::optional<qint64> wholeNumber(const QString &name, qint64 min, qint64 max) const;
    QString text(const QString &name, qsizetype maxLength = -1) const;

private:
    [[noreturn]] void fail(const QString &message) const;
    int existingField(const QString &name) const;
    QByteArray rawText(int field) const;
    [[noreturn]] void failValue(int field, const QString &what) const;

    QString m_path;
    QStringList m_writtenNames;
    QStringList m_storedNames;
    QList<DbfField> m_fields;
    QList<int> m_offsets;
    int m_recordLength = 0;
    std::unique_ptr<ShapelibIo> m_io;
    void *m_handle = nullptr;
    qint64 m_count = 0;
    qint64 m_row = -1;
    QByteArray m_record;
};

} // namespace vetra::files
