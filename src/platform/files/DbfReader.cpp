/*
 * Reads a dBase table through a handle opened by ShapelibIo. The constructor reads the header once
 * into field descriptions and each field's byte offset within a record. next() copies one raw
 * record into m_record, and value(), wholeNumber() and text() cut their field out of that copy and
 * parse it. m_record is empty before the first next() and after the last, and reads refuse to run
 * then. Failures after the existence check throw FileError of kind ReadFailed through fail().
 */
#include "platform/files/DbfReader.h"

#include "platform/files/Cp1252.h"
#include "platform/files/FileError.h"
#include "platform/files/ShapelibIo.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

namespace vetra::files {

namespace {

DBFHandle handle(void *h)
{
    return static_cast<DBFHandle>(h);
}

DbfField::Type typeOf(char native)
{
    switch (native) {
    case 'C': return DbfField::Type::Character;
    case 'N': case 'F': return DbfField::Type::Numeric;
    case 'D': return DbfField::Type::Date;
    case 'L': return DbfField::Type::Logical;
    default: return DbfField::Type::Other;
    }
}

// Strips only trailing spaces and NUL bytes, the padding of fixed-width fields; leading spaces
// stay.
QByteArray trimmedRight(QByteArray bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0'))
        --n;
    bytes.truncate(n);
    return bytes;
}

} // namespace

DbfReader::DbfReader(const QString &path, const QStringList &writtenNames)
    : m_path(path)
    , m_writtenNames(writtenNames)
    , m_storedNames(DbfField::storedNames(writtenNames))
{
    const QFileInfo info(path);
    if (!info.exists())
        throw FileError(FileError::Kind::NotFound, path, QStringLiteral("O arquivo %1 não foi encontrado.").arg(path));
    if (!info.isFile())
        fail(QStringLiteral("%1 não é um arquivo.").arg(path));

    m_io = std::make_unique<ShapelibIo>(path);
    DBFHandle h = m_io->openRead();
    // A file that exists but cannot be opened as a dBase table fails here, with the I/O layer's
    // last error as detail.
    if (!h)
        fail(withDetail(QStringLiteral("Não foi possível ler o arquivo %1 como tabela dBase").arg(path), m_io->lastError()));
    m_handle = h;
    m_count = DBFGetRecordCount(h);

    int offset = 1; // each record starts with its deletion flag
    const int count = DBFGetFieldCount(h);
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        const DbfField::Type type = typeOf(DBFGetNativeFieldType(h, i));
        // Character fields get decimals 0 whatever the header says, so only numeric fields carry
        // decimals.
        m_fields.append({Cp1252::decode(trimmedRight(QByteArray(name))), type, width,
                         type == DbfField::Type::Character ? 0 : decimals});
        // Offsets accumulate: widths 10 and 8 give offsets 1 and 11 and a record length of 19.
        m_offsets.append(offset);
        offset += width;
    }
    m_recordLength = offset;
}

DbfReader::~DbfReader()
{
    if (m_handle)
        DBFClose(handle(m_handle));
}

void DbfReader::fail(const QString &message) const
{
    throw FileError(FileError::Kind::ReadFailed, m_path, message);
}

int DbfReader::fieldIndex(const QString &name) const
{
    const auto find = [this](const QString &stored) {
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].name.compare(stored, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    // An exact match, ignoring case, wins; a name of 10 characters or fewer has no other form to
    // try.
    if (const int i = find(name); i >= 0 || name.size() <= DbfField::maxNameLength)
        return i;
    bool written = false;
    // For a written name only its stored name is tried, and the plain 10-character cut is skipped
    // because it may belong to another written column; the legacy form is still tried last.
    for (qsizetype k = 0; k < m_writtenNames.size() && !written; ++k) {
        if (m_writtenNames[k].compare(name, Qt::CaseInsensitive) == 0) {
            written = true;
            if (const int i = find(m_storedNames[k]); i >= 0)
                return i;
        }
    }
    // Among names written together, the first ten characters may be another column's.
    if (!written) {
        if (const int i = find(name.left(DbfField::maxNameLength)); i >= 0)
            return i;
    }
    return find(DbfField::legacyStoredName(name));
}

bool DbfReader::next()
{
    DBFHandle h = handle(m_handle);
    // m_row starts at -1, so the first call reads record 0; records flagged '*' as deleted are
    // passed over.
    while (m_row + 1 < m_count) {
        ++m_row;
        const char *tuple = DBFReadTuple(h, static_cast<int>(m_row));
        if (!tuple || m_io->failed())
            fail(withDetail(QStringLiteral("Erro ao ler o registro %1 do arquivo %2").arg(m_row + 1).arg(m_path),
                            m_io->lastError()));
        if (tuple[0] == '*')
            continue;
        // Exactly m_recordLength bytes are copied, deletion flag included, so m_offsets index the
        // copy directly.
        m_record = QByteArray(tuple, m_recordLength);
        return true;
    }
    // Parking at m_count keeps later calls returning false, and the cleared record makes value()
    // refuse to read.
    m_row = m_count;
    m_record.clear();
    return false;
}

int DbfReader::existingField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        fail(QStringLiteral("O campo %1 não existe no arquivo %2.").arg(name, m_path));
    return i;
}

QVariant DbfReader::value(const QString &name) const
{
    return value(existingField(name));
}

QByteArray DbfReader::rawText(int field) const
{
    // After the padding, trimmed() also drops surrounding whitespace; this form is parsed for
    // numbers, dates and logicals and shown in error messages.
    return trimmedRight(m_record.mid(m_offsets[field], m_fields[field].width)).trimmed();
}

void DbfReader::failValue(int field, const QString &what) const
{
    // One arg() call: a "%n" in a value read from the file stays as it is.
    fail(QStringLiteral("%1 no campo %2, registro %3, do arquivo %4.")
             .arg(what, m_fields[field].name, QString::number(m_row + 1), m_path));
}

QVariant DbfReader::value(int field) const
{
    if (field < 0 || field >= m_fields.size())
        fail(QStringLiteral("O arquivo %1 não tem o campo de número %2.").arg(m_path).arg(field + 1));
    if (m_record.isEmpty())
        fail(QStringLiteral("Nenhum registro do arquivo %1 está posicionado para leitura.").arg(m_path));

    const DbfField &f = m_fields[field];
    const QByteArray raw = m_record.mid(m_offsets[field], f.width);
    const QByteArray text = rawText(field);
    auto invalid = [&] { failValue(field, QStringLiteral("Valor inválido \"%1\"").arg(Cp1252::decode(text))); };

    switch (f.type) {
    case DbfField::Type::Character:
        // Text keeps its leading spaces, unlike the other types, which parse the fully trimmed
        // text.
        return Cp1252::decode(trimmedRight(raw));

    case DbfField::Type::Numeric: {
        bool ok = false;
        if (f.decimals > 0) {
            // A number filled with '*' is read as null, like a blank one.
            if (text.isEmpty() || text.startsWith('*'))
                return QVariant(QMetaType::fromType<double>());
            const double d = text.toDouble(&ok); // C locale whatever the machine's
            if (!ok)
                invalid();
            return d;
        }
        if (text.isEmpty() || text.startsWith('*'))
            return QVariant(QMetaType::fromType<qint64>());
        const qint64 n = text.toLongLong(&ok);
        if (!ok)
            invalid();
        return n;
    }

    case DbfField::Type::Date: {
        if (text.isEmpty() || text == "00000000")
            return QVariant(QMetaType::fromType<QDate>());
        const QDate d = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
        // The length is checked as well as validity, so text of other than eight characters is
        // refused even where it parses.
        if (text.size() != 8 || !d.isValid())
            invalid();
        return d;
    }

    case DbfField::Type::Logical:
        if (text.isEmpty() || text == "?")
            return QVariant(QMetaType::fromType<bool>());
        // Only the first character decides, so "Yes" is true. invalid() throws through failValue,
        // so the break and the final return serve only Other fields.
        switch (text[0]) {
        case 'T': case 't': case 'Y': case 'y': return true;
        case 'F': case 'f': case 'N': case 'n': return false;
        default: invalid();
        }
        break;

    case DbfField::Type::Other:
        break;
    }
    return Cp1252::decode(text);
}

std::optional<qint64> DbfReader::wholeNumber(const QString &name, qint64 min, qint64 max) const
{
    const int field = existingField(name);
    // value() runs first, so a numeric or date field that fails its own parse has already thrown;
    // a null gives nullopt.
    const QVariant v = value(field);
    if (v.isNull())
        return std::nullopt;
    const QString shown = Cp1252::decode(rawText(field));
    auto invalid = [&] { failValue(field, QStringLiteral("Valor inválido \"%1\"").arg(shown)); };
    auto outOfRange = [&] {
        failValue(field, QStringLiteral("Valor \"%1\" fora do limite de %2 a %3").arg(shown, QString::number(min), QString::number(max)));
    };

    qint64 whole = 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
        whole = v.toLongLong();
        break;
    case QMetaType::Double:
    // Character and Other fields arrive as text and are parsed here; dates and logicals fall to
    // the default and are refused.
    case QMetaType::QString: {
        double d = 0;
        bool ok = true;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return std::nullopt;
            d = s.toDouble(&ok); // C locale whatever the machine's
        } else {
            d = v.toDouble();
        }
        // "nan" and "inf" parse as numbers but are none.
        if (!ok || !std::isfinite(d))
            invalid();
        // std::round takes halves away from zero: 2.5 gives 3, -2.5 gives -3. With min 0 and max
        // 100, "100.4" gives 100 and "100.5" gives 101, which is out of range.
        const double r = std::round(d);
        // Compared as doubles first: a value past qint64 cannot be converted.
        if (r < double(min) || r > double(max) || std::fabs(r) >= 0x1p63)
            outOfRange();
        whole = static_cast<qint64>(r);
        break;
    }
    default:
        invalid();
    }
    // The only range check a value read as qint64 passes through.
    if (whole < min || whole > max)
        outOfRange();
    return whole;
}

QString DbfReader::text(const QString &name, qsizetype maxLength) const
{
    const int field = existingField(name);
    // Any field type is accepted: a number or date comes back in QVariant's string form, and a
    // null as an empty string.
    const QString t = value(field).toString();
    for (const QChar c : t) {
        // C0 and C1 controls (the bytes code page 1252 leaves undefined decode to C1).
        if (c.category() == QChar::Other_Control)
            failValue(field, QStringLiteral("Caractere de controle no texto"));
    }
    // maxLength is compared with the QString's size, counted in UTF-16 units.
    if (maxLength >= 0 && t.size() > maxLength)
        failValue(field, QStringLiteral("Texto com mais de %1 caracteres").arg(maxLength));
    return t;
}

} // namespace vetra::files
