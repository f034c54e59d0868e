#pragma once

#include "platform/files/DbfField.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFlags>
#include <QList>
#include <QVariant>
#include <memory>
#include <span>
#include <vector>

namespace vetra::os {
class WholeFile;
}

namespace vetra::files {

class ShapelibIo;

// Writes a dBase III table (code page 1252, LDID 0x57) one row at a time; rows go straight to
// the file, so any number of them can be written. An existing file is replaced.
//
// Values per field type (a null QVariant writes the field's blank form):
//   C  any value as its text, in CP1252 ('?' for a character the code page lacks), cut to
//      the width; null -> spaces (read back as "")
//   N  a number (or a text holding one, '.' as decimal point), right-aligned with the field's
//      decimals; a value wider than the field is an error, never cut; null or blank -> spaces
//   D  QDate or QDateTime -> "yyyymmdd"; null or invalid -> spaces
//   L  QVariant::toBool() -> 'T'/'F'; null -> '?'
// Every problem throws FileError (WriteFailed) naming the file, and the field and row
// (counted from 1) where there is one.
// close() must be called: a writer destroyed without it removes its file, so a half-written
// export never passes for a whole one.
class DbfWriter
{
public:
    enum class Option {
        // The rows go to a temporary file beside path (os::WholeFile); close() forces it to the
        // disk and renames it over path. path holds its old table or the whole new one, even
        // after a crash; a writer that fails or is destroyed unclosed leaves path as it was.
        ReplaceAtomically = 0x1,
        // Readable and writable by its owner only (0600), whatever the umask.
        OwnerOnly = 0x2,
        // An export: it holds owners' names, addresses and results, so both of the above.
        Export = ReplaceAtomically | OwnerOnly,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // Field names: letters A-Z, digits and '_', starting with a letter, distinct (ignoring
    // case); longer than 10 characters they are stored as DbfField::storedNames says.
    DbfWriter(const QString &path, const QList<DbfField> &fields, Options options = {});
    ~DbfWriter();
    DbfWriter(const DbfWriter &) = delete;
    DbfWriter &operator=(const DbfWriter &) = delete;

    QString path() const { return m_path; }
    // The fields as stored (shortened names).
    const QList<DbfField> &fields() const { return m_fields; }
    qint64 rowCount() const { return m_rows; }

    // One value per field, in the order of the fields.
    void appendRow(const QVariantList &values);
    // The quick road for a table of character fields only: one value per field, already in code
    // page 1252, each written up to its first NUL byte and cut to its field's width; an empty or
    // null view writes the blank form. The bytes on disk are those appendRow() writes for the
    // same texts, without a QVariant or QString per value. Throws FileError as appendRow() does.
    void appendEncodedRow(std::span<const QByteArrayView> values);
    void close();

private:
    QByteArray encodeValue(int field, const QVariant &value) const;
    void checkRow(qsizetype values) const;
    // Puts a value's bytes into the record being built, as shapelib's direct writer would.
    void place(int field, QByteArrayView bytes);
    void writeRecord();
    [[noreturn]] void fail(const QString &message) const;
    [[noreturn]] void failValue(int field, const QVariant &value, const QString &why) const;
    void closeHandle();
    // Removes what was written: the temporary file, or the file itself.
    void dropWritten();

    QString m_path;
    QString m_writePath; // m_path, or the temporary file that replaces it at close()
    std::unique_ptr<os::WholeFile> m_whole;
    QList<DbfField> m_fields;
    std::unique_ptr<ShapelibIo> m_io;
    void *m_handle = nullptr;
    qint64 m_rows = 0;
    std::vector<int> m_offsets; // of each field in a record (the deletion flag is byte 0)
    QByteArray m_record;        // the record being built
    bool m_allCharacter = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DbfWriter::Options)

} // namespace vetra::files
