/*
 * Writes a dBase table through shapelib, one fixed-width record per row. The constructor checks
 * the fields, opens the file through a ShapelibIo (on path itself, or on a WholeFile temporary),
 * adds the fields and works out each field's byte offset in a record. appendRow encodes each
 * QVariant by its field's type, place copies the bytes into the shared buffer m_record, and
 * writeRecord hands the whole record to DBFWriteTuple. Every error throws FileError through fail.
 * While m_handle is set the destructor removes what was written; close() clears it, checks
 * ShapelibIo for deferred I/O errors and commits the temporary.
 */
#include "platform/files/DbfWriter.h"

#include "platform/files/Cp1252.h"
#include "platform/files/FileError.h"
#include "platform/files/ShapelibIo.h"
#include "platform/os/WholeFile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cmath>
#include <cstring>

namespace vetra::files {

namespace {

// The constructor throws when a Character or Numeric width falls outside 1 to these bounds, before
// any create() call.
constexpr int kMaxCharWidth = 254;
constexpr int kMaxNumericWidth = 20;

DBFHandle handle(void *h)
{
    return static_cast<DBFHandle>(h);
}

// Only ASCII is accepted: the first character must be a letter, the rest letters, digits or '_',
// so "_X" and "Área" are rejected.
bool validName(const QString &name)
{
    if (name.isEmpty() || !(name[0].isLetter() && name[0].unicode() < 0x80))
        return false;
    for (QChar c : name) {
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
                        || c == u'_';
        if (!ok)
            return false;
    }
    return true;
}

// Short type text for failValue messages, e.g. Numeric width 10 with 2 decimals gives "N(10,2)".
QString describe(const DbfField &f)
{
    switch (f.type) {
    case DbfField::Type::Character: return QStringLiteral("C(%1)").arg(f.width);
    case DbfField::Type::Numeric: return QStringLiteral("N(%1,%2)").arg(f.width).arg(f.decimals);
    case DbfField::Type::Date: return QStringLiteral("D");
    case DbfField::Type::Logical: return QStringLiteral("L");
    case DbfField::Type::Other: break;
    }
    return QStringLiteral("?");
}

// Null or blank: written as the field's blank form.
bool isBlank(const QVariant &v)
{
    if (v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// Types whose value is whole; numberText prints them exactly when the field has no decimals,
// rather than going through a double.
bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The digits of a number with the field's decimals, or an empty array with why set.
QByteArray numberText(const QVariant &v, int decimals, QString *why)
{
    const int type = v.typeId();
    // ULongLong and ULong go through toULongLong so that values above the signed 64-bit range keep
    // their digits.
    if (isIntegral(type) && decimals == 0) {
        return type == QMetaType::ULongLong || type == QMetaType::ULong
                   ? QByteArray::number(v.toULongLong())
                   : QByteArray::number(v.toLongLong());
    }
    double d = 0;
    bool ok = false;
    if (isIntegral(type) || type == QMetaType::Double || type == QMetaType::Float) {
        d = v.toDouble(&ok);
    } else if (type == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (decimals == 0) {
            const qlonglong n = s.toLongLong(&ok);
            if (ok)
                return QByteArray::number(n);
        }
        d = s.toDouble(&ok); // QString::toDouble uses the C locale
    }
    // Types other than numbers and text, such as a QDate or a bool, leave ok false.
    if (!ok) {
        *why = QStringLiteral("não é um número");
        return {};
    }
    if (!std::isfinite(d)) {
        *why = QStringLiteral("não é um número finito");
        return {};
    }
    // Fixed notation with exactly the field's decimals, e.g. 3.14159 with 2 decimals gives "3.14".
    QByteArray text = QByteArray::number(d, 'f', decimals);
    // -0.001 rounded to "-0.00" would read back as a negative zero.
    if (text.startsWith('-') && text.count('0') + text.count('.') == text.size() - 1)
        text.remove(0, 1);
    return text;
}

// Removes what we wrote, but never a device or anything else that is not a plain file.
void discard(const QString &path)
{
    if (QFileInfo(path).isFile())
        QFile::remove(path);
}

} // namespace

DbfWriter::DbfWriter(const QString &path, const QList<DbfField> &fields, Options options)
    : m_path(path)
{
    const bool ownerOnly = options.testFlag(Option::OwnerOnly);
    // With ReplaceAtomically shapelib writes to the WholeFile's temporary path; otherwise it
    // writes straight to path.
    if (options.testFlag(Option::ReplaceAtomically)) {
        m_whole = std::make_unique<os::WholeFile>(
            path, ownerOnly ? std::optional(os::WholeFile::ownerOnly) : std::nullopt);
        m_writePath = m_whole->writePath();
    } else {
        m_writePath = path;
    }
    m_io = std::make_unique<ShapelibIo>(m_writePath);
    m_io->setOwnerOnly(ownerOnly);
    if (fields.isEmpty())
        fail(QStringLiteral("Não foi possível criar o arquivo %1: nenhum campo definido.").arg(path));

    QStringList names;
    QSet<QString> seen;
    for (const DbfField &f : fields) {
        const auto invalid = [&](const QString &why) {
            fail(QStringLiteral("Não foi possível criar o arquivo %1: o campo %2 %3.").arg(path, f.name, why));
        };
        if (!validName(f.name))
            invalid(QStringLiteral("tem um nome inválido (use letras sem acento, dígitos e _, começando por letra)"));
        // Names are compared upper-cased, so "id" and "ID" count as the same field.
        if (seen.contains(f.name.toUpper()))
            invalid(QStringLiteral("repete o nome de outro campo"));
        seen.insert(f.name.toUpper());
        names << f.name;
    }
    // All names go in together, and each stored name replaces the given one at the same index;
    // error messages still show the name the caller gave.
    const QStringList stored = DbfField::storedNames(names);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        DbfField f = fields.at(i);
        const QString given = f.name;
        const auto invalid = [&](const QString &why) {
            fail(QStringLiteral("Não foi possível criar o arquivo %1: o campo %2 %3.").arg(path, given, why));
        };
        f.name = stored.at(i);
        switch (f.type) {
        case DbfField::Type::Character:
            if (f.width < 1 || f.width > kMaxCharWidth)
                invalid(QStringLiteral("deve ter de 1 a %1 caracteres").arg(kMaxCharWidth));
            f.decimals = 0;
            break;
        case DbfField::Type::Numeric:
            if (f.width < 1 || f.width > kMaxNumericWidth)
                invalid(QStringLiteral("deve ter de 1 a %1 dígitos").arg(kMaxNumericWidth));
            // A field with decimals needs room for at least one digit and the point, so width 5
            // allows up to 3 decimals and width 1 allows none.
            if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
                invalid(QStringLiteral("tem decimais demais para a largura %1").arg(f.width));
            break;
        case DbfField::Type::Date:
            // Date and Logical widths are fixed whatever the caller gave: 8 for yyyymmdd, 1 for
            // the flag.
            f.width = 8;
            f.decimals = 0;
            break;
        case DbfField::Type::Logical:
            f.width = 1;
            f.decimals = 0;
            break;
        case DbfField::Type::Other:
            invalid(QStringLiteral("tem um tipo que não pode ser gravado"));
        }
        m_fields.append(f);
    }

    if (m_whole && !m_whole->create())
        fail(withDetail(QStringLiteral("Não foi possível criar o arquivo %1").arg(path), m_whole->errorString()));
    DBFHandle h = m_io->create();
    // A handle returned after an I/O failure is closed and its file removed here, because the
    // destructor does not run when a constructor throws, and m_handle is not yet set.
    if (!h || m_io->failed()) {
        const QString detail = m_io->lastError();
        if (h) {
            DBFClose(h);
            dropWritten();
        }
        fail(withDetail(QStringLiteral("Não foi possível criar o arquivo %1").arg(path), detail));
    }
    m_handle = h;

    for (const DbfField &f : std::as_const(m_fields)) {
        DBFFieldType type = FTString;
        switch (f.type) {
        // Numeric fields with decimals are stored as FTDouble and those without as FTInteger;
        // Character keeps FTString.
        case DbfField::Type::Numeric: type = f.decimals > 0 ? FTDouble : FTInteger; break;
        case DbfField::Type::Date: type = FTDate; break;
        case DbfField::Type::Logical: type = FTLogical; break;
        default: break;
        }
        if (DBFAddField(h, Cp1252::encode(f.name).constData(), type, f.width, f.decimals) < 0) {
            const QString detail = m_io->lastError();
            // m_handle is already set here, but the destructor will not run after this throw, so
            // the handle is closed and the file dropped explicitly.
            closeHandle();
            dropWritten();
            fail(withDetail(QStringLiteral("Não foi possível criar o campo %1 no arquivo %2").arg(f.name, path), detail));
        }
    }
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(h, today.year() - 1900, today.month(), today.day());

    // A record is the deletion flag and the fields one after the other, as shapelib lays them out.
    int length = 1;
    for (const DbfField &f : std::as_const(m_fields)) {
        // Each field starts where the previous one ends, after the 1-byte flag: C(10) then N(5,0)
        // gives offsets 1 and 11 and a record length of 16.
        m_offsets.push_back(length);
        length += f.width;
        m_allCharacter = m_allCharacter && f.type == DbfField::Type::Character;
    }
    // Filling with spaces leaves byte 0, the deletion flag, as ' ' (not deleted) in every record,
    // since place never writes it.
    m_record = QByteArray(length, ' ');
}

DbfWriter::~DbfWriter()
{
    // A handle still open means close() was never reached, so the half-written table is removed.
    if (m_handle) {
        closeHandle();
        dropWritten();
    }
}

void DbfWriter::dropWritten()
{
    if (m_whole)
        m_whole->discard();
    else
        discard(m_path);
}

// DBFClose flushes through the ShapelibIo hooks and returns nothing, so its errors show only in
// m_io->failed().
void DbfWriter::closeHandle()
{
    DBFClose(handle(m_handle));
    m_handle = nullptr;
}

void DbfWriter::fail(const QString &message) const
{
    throw FileError(FileError::Kind::WriteFailed, m_path, message);
}

void DbfWriter::failValue(int field, const QVariant &value, const QString &why) const
{
    const DbfField &f = m_fields[field];
    // m_rows counts rows already written, so m_rows + 1 numbers the row being written, counted
    // from 1.
    fail(QStringLiteral("O valor \"%1\" do campo %2 %3, registro %4, %5 (arquivo %6).")
             .arg(value.toString(), f.name, describe(f))
             .arg(m_rows + 1)
             .arg(why, m_path));
}

QByteArray DbfWriter::encodeValue(int field, const QVariant &value) const
{
    const DbfField &f = m_fields[field];
    switch (f.type) {
    case DbfField::Type::Character:
        // Null gives an empty array, which place pads to spaces. The cut counts bytes, which
        // equals characters in the single-byte code page.
        return value.isNull() ? QByteArray() : Cp1252::encode(value.toString()).left(f.width);

    case DbfField::Type::Numeric: {
        if (isBlank(value))
            return QByteArray(f.width, ' ');
        QString why;
        const QByteArray text = numberText(value, f.decimals, &why);
        if (text.isEmpty())
            failValue(field, value, why);
        // Numbers are never cut: 123456 in N(5,0) is 6 bytes for 5 places and throws.
        if (text.size() > f.width)
            failValue(field, value, QStringLiteral("não cabe em %1 posições").arg(f.width));
        // Numbers are right-aligned with spaces, e.g. "3.14" in N(8,2) becomes "    3.14".
        return text.rightJustified(f.width, ' ');
    }

    case DbfField::Type::Date: {
        if (isBlank(value))
            return QByteArray(8, ' ');
        QDate d;
        // Only QDate and QDateTime are taken; a text, even one that looks like a date, throws
        // through failValue, which never returns.
        if (value.typeId() == QMetaType::QDate)
            d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else
            failValue(field, value, QStringLiteral("não é uma data"));
        if (!d.isValid())
            return QByteArray(8, ' ');
        if (d.year() < 1 || d.year() > 9999)
            failValue(field, value, QStringLiteral("tem um ano fora de 1 a 9999"));
        // Each part is zero-padded to 4, 2 and 2 digits, giving the 8 bytes of yyyymmdd.
        return QByteArray::number(d.year()).rightJustified(4, '0')
               + QByteArray::number(d.month()).rightJustified(2, '0')
               + QByteArray::number(d.day()).rightJustified(2, '0');
    }

    case DbfField::Type::Logical:
        if (value.isNull())
            return QByteArrayLiteral("?");
        return value.toBool() ? QByteArrayLiteral("T") : QByteArrayLiteral("F");

    case DbfField::Type::Other:
        break;
    }
    // Type Other never gets here, because the constructor rejects it.
    return {};
}

void DbfWriter::checkRow(qsizetype values) const
{
    // m_handle is null after close(), so writing after close throws here.
    if (!m_handle)
        fail(QStringLiteral("O arquivo %1 já foi fechado.").arg(m_path));
    if (values != m_fields.size())
        fail(QStringLiteral("O registro %1 do arquivo %2 tem %3 valores para %4 campos.")
                 .arg(m_rows + 1)
                 .arg(m_path)
                 .arg(values)
                 .arg(m_fields.size()));
}

void DbfWriter::place(int field, QByteArrayView bytes)
{
    // Up to the first NUL and at most the width, the rest blank: what DBFWriteAttributeDirectly
    // does with a C string.
    const int width = m_fields[field].width;
    const char *data = bytes.data();
    // The length is the bytes before the first NUL, at most min(view size, width): "AB\0C" in a
    // width of 5 places "AB". A null view counts as 0 and leaves the field all spaces.
    const qsizetype size = data ? qsizetype(::strnlen(data, size_t(qMin<qsizetype>(bytes.size(), width)))) : 0;
    char *at = m_record.data() + m_offsets[size_t(field)];
    if (size > 0)
        std::memcpy(at, data, size_t(size));
    // m_record is reused for every row, so the rest of the field is padded with spaces to clear
    // the previous row's bytes.
    std::memset(at + size, ' ', size_t(width - size));
}

void DbfWriter::writeRecord()
{
    // The whole record in one call: a call per field cost more than encoding the values. Written
    // as the bytes encoded here: shapelib's string writer would format a date as a number, its
    // double writer follows the C locale, and neither would tell a cut value from a whole one.
    if (!DBFWriteTuple(handle(m_handle), static_cast<int>(m_rows), m_record.data()) || m_io->failed())
        fail(withDetail(QStringLiteral("Erro ao gravar o registro %1 no arquivo %2").arg(m_rows + 1).arg(m_path),
                        m_io->lastError()));
    // The count grows only after a successful write, which keeps it equal to the next record index
    // DBFWriteTuple expects.
    ++m_rows;
}

void DbfWriter::appendRow(const QVariantList &values)
{
    checkRow(values.size());
    // Every value is checked before the first write, so a bad one leaves no half row behind.
    QList<QByteArray> encoded;
    encoded.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        encoded.append(encodeValue(i, values[i]));
    for (int i = 0; i < encoded.size(); ++i)
        place(i, encoded[i]);
    writeRecord();
}

void DbfWriter::appendEncodedRow(std::span<const QByteArrayView> values)
{
    checkRow(qsizetype(values.size()));
    // This path places the bytes unconverted, which only fits Character fields.
    if (!m_allCharacter)
        fail(QStringLiteral("O arquivo %1 tem campos que não são de texto.").arg(m_path));
    for (size_t i = 0; i < values.size(); ++i)
        place(int(i), values[i]);
    writeRecord();
}

void DbfWriter::close()
{
    // A second close() is a no-op.
    if (!m_handle)
        return;
    closeHandle();
    // Errors from the final flush and close of the file show up only here, after DBFClose.
    if (m_io->failed()) {
        dropWritten();
        fail(withDetail(QStringLiteral("Erro ao gravar o arquivo %1").arg(m_path), m_io->lastError()));
    }
    if (m_whole && !m_whole->commit())
        fail(withDetail(QStringLiteral("Erro ao gravar o arquivo %1").arg(m_path), m_whole->errorString()));
}

} // namespace vetra::files
