#include "platform/db/RowStore.h"

#include <algorithm>
#include <cstring>

namespace vetra::db {

void RowStore::reset(int columns)
{
    m_columns.clear();
    m_columns.resize(size_t(columns));
    m_rows = 0;
}

int RowStore::appendRow(const QVariantList &values)
{
    for (int c = 0; c < columnCount(); ++c)
        append(c, values.value(c));
    finishRow();
    return m_rows - 1;
}

QVariantList RowStore::row(int row) const
{
    QVariantList values;
    values.reserve(columnCount());
    for (const Column &c : m_columns)
        values << c.at(row);
    return values;
}

void RowStore::setRow(int row, const QVariantList &values)
{
    for (int c = 0; c < columnCount(); ++c)
        setValue(row, c, values.value(c));
}

// ---- TextArena ----------------------------------------------------------------------------------

namespace {
constexpr quint64 kWide = quint64(1) << 63;
constexpr quint64 kBlockMask = (quint64(1) << 23) - 1;
} // namespace

template <typename Char>
Char *RowStore::TextArena::Blocks<Char>::reserve(qsizetype n, quint64 *cell)
{
    if (n > kBlock) {
        // A long text gets a block of its own; short ones then start a fresh block.
        blocks.push_back(std::make_unique_for_overwrite<Char[]>(size_t(n)));
        used = kBlock;
        *cell = (quint64(blocks.size() - 1) << 40) | quint64(n);
        return blocks.back().get();
    }
    if (used + n > kBlock) {
        blocks.push_back(std::make_unique_for_overwrite<Char[]>(size_t(kBlock)));
        used = 0;
    }
    *cell = (quint64(blocks.size() - 1) << 40) | (quint64(used) << 24) | quint64(n);
    Char *at = blocks.back().get() + used;
    used += n;
    return at;
}

quint64 RowStore::TextArena::add(const QString &s)
{
    const qsizetype n = s.size();
    const auto *src = reinterpret_cast<const char16_t *>(s.utf16());
    quint64 cell = 0;
    char *narrow = m_narrow.reserve(n, &cell);
    qsizetype i = 0;
    for (; i < n && src[i] <= 0xff; ++i)
        narrow[i] = char(src[i]);
    if (i == n)
        return cell;
    // Not Latin-1: the bytes written stay unused in the narrow block.
    char16_t *wide = m_wide.reserve(n, &cell);
    std::memcpy(wide, src, size_t(n) * sizeof(char16_t));
    return cell | kWide;
}

QString RowStore::TextArena::get(quint64 cell) const
{
    const quint64 length = cell & kNull;
    if (length == kNull)
        return {};
    const size_t block = size_t((cell >> 40) & kBlockMask);
    const qsizetype offset = qsizetype((cell >> 24) & 0xffff);
    if (cell & kWide)
        return QString(reinterpret_cast<const QChar *>(m_wide.blocks[block].get() + offset), qsizetype(length));
    return QString::fromLatin1(m_narrow.blocks[block].get() + offset, qsizetype(length));
}

void RowStore::TextArena::clear()
{
    m_narrow = {};
    m_wide = {};
}

// ---- Column -------------------------------------------------------------------------------------

RowStore::Column::Type RowStore::Column::typeFor(int metaId)
{
    switch (metaId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Type::Int;
    case QMetaType::Double:
        return Type::Double;
    case QMetaType::QString:
        return Type::Text;
    default:
        return Type::Variant;
    }
}

bool RowStore::Column::fits(int metaId) const
{
    if (m_type == Type::Variant)
        return true;
    // Integers keep their exact type so reads give back what the driver gave.
    return typeFor(metaId) == m_type && (m_type != Type::Int || metaId == m_metaId);
}

void RowStore::Column::decide(Type t, int metaId)
{
    // Until now the column held nulls only.
    m_type = t;
    m_metaId = metaId;
    for (qsizetype i = 0; i < m_size; ++i) {
        switch (t) {
        case Type::Int:
            m_ints.append(0);
            m_nullRows.push_back(i);
            break;
        case Type::Double:
            m_doubles.append(0.0);
            m_nullRows.push_back(i);
            break;
        case Type::Text:
            m_cells.append(TextArena::kNull);
            break;
        case Type::Variant:
            m_variants.append(QVariant());
            break;
        case Type::Undecided:
            break;
        }
    }
}

void RowStore::Column::promote()
{
    QList<QVariant> values;
    values.reserve(m_size);
    for (qsizetype i = 0; i < m_size; ++i)
        values.append(at(i));
    m_ints.clear();
    m_doubles.clear();
    m_nullRows.clear();
    m_cells.clear();
    m_text.clear();
    m_variants = std::move(values);
    m_type = Type::Variant;
}

void RowStore::Column::set(qsizetype i, const QVariant &v)
{
    store(i, v);
}

void RowStore::Column::store(qsizetype i, const QVariant &v)
{
    const bool appending = i == m_size;
    const bool null = !v.isValid() || v.isNull();
    if (!null) {
        const int id = v.metaType().id();
        if (m_type == Type::Undecided)
            decide(typeFor(id), id);
        else if (!fits(id))
            promote();
        if (m_type == Type::Text && !TextArena::fits(*static_cast<const QString *>(v.constData())))
            promote();
    }
    switch (m_type) {
    case Type::Undecided:
        break; // nulls only so far: the count is enough
    case Type::Int: {
        const qint64 n = null ? 0 : v.toLongLong();
        if (appending)
            m_ints.append(n);
        else
            m_ints[i] = n;
        setNullNumber(i, null);
        break;
    }
    case Type::Double: {
        const double d = null ? 0.0 : v.toDouble();
        if (appending)
            m_doubles.append(d);
        else
            m_doubles[i] = d;
        setNullNumber(i, null);
        break;
    }
    case Type::Text: {
        // An edited text is added anew; the old one stays in the arena (edits are few).
        const quint64 cell = null ? TextArena::kNull : m_text.add(*static_cast<const QString *>(v.constData()));
        if (appending)
            m_cells.append(cell);
        else
            m_cells[i] = cell;
        break;
    }
    case Type::Variant:
        if (appending)
            m_variants.append(null ? QVariant() : v);
        else
            m_variants[i] = null ? QVariant() : v;
        break;
    }
    if (appending)
        ++m_size;
}

bool RowStore::Column::isNullNumber(qsizetype i) const
{
    return !m_nullRows.empty() && std::binary_search(m_nullRows.begin(), m_nullRows.end(), i);
}

void RowStore::Column::setNullNumber(qsizetype i, bool null)
{
    const auto it = std::lower_bound(m_nullRows.begin(), m_nullRows.end(), i);
    const bool present = it != m_nullRows.end() && *it == i;
    if (null && !present)
        m_nullRows.insert(it, i);
    else if (!null && present)
        m_nullRows.erase(it);
}

QVariant RowStore::Column::at(qsizetype i) const
{
    switch (m_type) {
    case Type::Undecided:
        return {};
    case Type::Int:
        if (isNullNumber(i))
            return {};
        switch (m_metaId) {
        case QMetaType::Bool:
            return QVariant(m_ints[i] != 0);
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
            return QVariant(int(m_ints[i]));
        default:
            return QVariant(qlonglong(m_ints[i]));
        }
    case Type::Double:
        return isNullNumber(i) ? QVariant() : QVariant(m_doubles[i]);
    case Type::Text: {
        // A null must come back as a null QVariant: Qt 6 does not call QVariant(QString()) null.
        const quint64 cell = m_cells[i];
        return (cell & TextArena::kNull) == TextArena::kNull ? QVariant() : QVariant(m_text.get(cell));
    }
    case Type::Variant:
        return m_variants[i];
    }
    return {};
}

} // namespace vetra::db
