/*
 * Keeps a query's rows as parallel tag and cell arrays indexed row * columns + column. Text bytes
 * go in a character arena, and the cell holds the text's offset and length. Other values go in a
 * QVariant side list, and the cell holds their index there. All three arrays grow in blocks of
 * 2^21 bytes. Blocks come from a process-wide pool of up to 64 blocks before new memory is mapped
 * or allocated, and cleared stores give their blocks back to that pool. Values must be appended
 * column by column, then finishRow(), as push() asserts.
 */
#include "platform/db/RowStore.h"

#include <bit>
#include <cstring>
#include <mutex>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace vetra::db {

// Clearing the chunk arrays gives full blocks back to the pool for the next fetch.
void RowStore::reset(int columns)
{
    m_cols = columns;
    m_rows = 0;
    m_tags.clear();
    m_cells.clear();
    m_text.clear();
    m_variants.clear();
}

void RowStore::append(int column, const QVariant &value)
{
    quint64 bits = 0;
    const Tag t = encode(value, &bits);
    push(column, t, bits);
}

void RowStore::appendDouble(int column, double value)
{
    // bit_cast keeps every bit, so NaN payloads and -0.0 come back unchanged from real() and
    // value().
    push(column, Tag::Double, std::bit_cast<quint64>(value));
}

void RowStore::appendUtf8(int column, const char *data, qsizetype size)
{
    // A size of -1 means a NUL-terminated text.
    if (size < 0)
        size = qsizetype(std::strlen(data));
    // Longer than one arena block, the text could not sit contiguously in the arena, so it goes to
    // the side list as a QString and the cell holds its index.
    if (size > kMaxText) {
        push(column, Tag::Variant, quint64(m_variants.size()));
        m_variants.append(QString::fromUtf8(data, size));
        return;
    }
    push(column, Tag::Text, addText(data, size));
}

int RowStore::appendRow(const QVariantList &values)
{
    // A short list reads as invalid QVariants, which are stored as nulls; extra values are
    // ignored.
    for (int c = 0; c < m_cols; ++c)
        append(c, values.value(c));
    finishRow();
    return m_rows - 1;
}

QVariant RowStore::value(int row, int column) const
{
    const qsizetype i = index(row, column);
    const quint64 bits = m_cells[i];
    switch (m_tags[i]) {
    case Tag::Null:
        return {};
    case Tag::Int:
        // Int cells are stored sign-extended, so -5 is kept as 0xFFFFFFFFFFFFFFFB and reads back
        // as -5.
        return QVariant(int(qint64(bits)));
    case Tag::LongLong:
        return QVariant(qlonglong(bits));
    case Tag::Bool:
        return QVariant(bits != 0);
    case Tag::Double:
        return QVariant(std::bit_cast<double>(bits));
    case Tag::Date:
        return QVariant(QDate::fromJulianDay(qint64(bits)));
    case Tag::Text:
        // The UTF-8 bytes are decoded on each read; nothing is cached.
        return QVariant(QString::fromUtf8(utf8(row, column)));
    case Tag::Variant:
        return m_variants.at(qsizetype(bits));
    }
    return {};
}

QVariantList RowStore::row(int row) const
{
    QVariantList values;
    values.reserve(m_cols);
    for (int c = 0; c < m_cols; ++c)
        values << value(row, c);
    return values;
}

void RowStore::setValue(int row, int column, const QVariant &value)
{
    // A replaced text or variant stays behind unused: edits are few.
    quint64 bits = 0;
    const Tag t = encode(value, &bits);
    const qsizetype i = index(row, column);
    m_tags[i] = t;
    m_cells[i] = bits;
}

void RowStore::setRow(int row, const QVariantList &values)
{
    for (int c = 0; c < m_cols; ++c)
        setValue(row, c, values.value(c));
}

double RowStore::real(int row, int column) const
{
    return std::bit_cast<double>(m_cells[index(row, column)]);
}

QUtf8StringView RowStore::utf8(int row, int column) const
{
    const quint64 cell = m_cells[index(row, column)];
    // The low 24 bits hold the length and the rest the offset; (100 << 24) | 5 means 5 bytes
    // starting at offset 100. Texts are at most kMaxText (2^21) bytes long, so the length always
    // fits.
    const qsizetype size = qsizetype(cell & ((quint64(1) << kLengthBits) - 1));
    // Never a null pointer: an empty text must come back as an empty, not a null, QString.
    if (size == 0)
        return QUtf8StringView("", 0);
    // extend() never splits a text across blocks, so the bytes are contiguous from this address.
    return QUtf8StringView(&m_text[qsizetype(cell >> kLengthBits)], size);
}

RowStore::Tag RowStore::encode(const QVariant &value, quint64 *bits)
{
    if (!value.isValid() || value.isNull())
        return Tag::Null;
    const void *p = value.constData();
    switch (value.metaType().id()) {
    case QMetaType::Int:
        *bits = quint64(qint64(*static_cast<const int *>(p)));
        return Tag::Int;
    case QMetaType::LongLong:
        *bits = quint64(*static_cast<const qlonglong *>(p));
        return Tag::LongLong;
    case QMetaType::Bool:
        *bits = *static_cast<const bool *>(p) ? 1 : 0;
        return Tag::Bool;
    case QMetaType::Double:
        *bits = std::bit_cast<quint64>(*static_cast<const double *>(p));
        return Tag::Double;
    case QMetaType::QDate:
        *bits = quint64(static_cast<const QDate *>(p)->toJulianDay());
        return Tag::Date;
    case QMetaType::QString:
        // A false result (too long, or a lone surrogate) falls through to the side list.
        if (addText(*static_cast<const QString *>(p), bits))
            return Tag::Text;
        break;
    default:
        break;
    }
    *bits = quint64(m_variants.size());
    m_variants.append(value);
    return Tag::Variant;
}

quint64 RowStore::addText(const char *data, qsizetype size)
{
    // An empty text takes no arena bytes; cell 0 has length 0, which utf8() reads as an empty
    // view.
    if (size == 0)
        return 0;
    qsizetype at = 0;
    std::memcpy(m_text.extend(size, &at), data, size_t(size));
    return (quint64(at) << kLengthBits) | quint64(size);
}

bool RowStore::addText(const QString &text, quint64 *bits)
{
    const qsizetype n = text.size();
    if (n == 0) {
        *bits = 0;
        return true;
    }
    // Each UTF-16 unit encodes to at most 3 bytes, so room is judged by 3 * n. A 700,000-unit text
    // (2,100,000 bytes > 2,097,152) goes to the side list even when its real UTF-8 form is
    // shorter.
    if (3 * n > kMaxText)
        return false;
    // Encoded in place (at most three bytes per UTF-16 unit); what is not used is given back.
    qsizetype at = 0;
    char *start = m_text.extend(3 * n, &at);
    // This clears any error left by an earlier text, so hasError() reports only this one.
    m_encoder.resetState();
    const char *end = m_encoder.appendToBuffer(start, text);
    if (m_encoder.hasError()) {
        // A lone surrogate has no UTF-8 form: keep the QString itself.
        m_text.shrinkTo(at);
        return false;
    }
    const qsizetype size = end - start;
    m_text.shrinkTo(at + size);
    *bits = (quint64(at) << kLengthBits) | quint64(size);
    return true;
}

// ---- Blocks -------------------------------------------------------------------------------------

namespace {

// Blocks of closed queries, kept for the next fetch. Never destroyed: a static RowStore may give
// its blocks back after static destructors have run.
struct BlockPool
{
    // 64 blocks of 2 MB each.
    static constexpr size_t kKept = 64; // 128 MB at most
    std::mutex mutex;
    std::vector<void *> blocks;
};

BlockPool &pool()
{
    static auto *p = new BlockPool;
    return *p;
}

} // namespace

void *RowStore::allocateBlock()
{
    {
        BlockPool &kept = pool();
        const std::lock_guard lock(kept.mutex);
        // The most recently released block is reused first.
        if (!kept.blocks.empty()) {
            void *block = kept.blocks.back();
            kept.blocks.pop_back();
            return block;
        }
    }
    constexpr size_t size = size_t(1) << kBlockBits;
#ifdef MADV_HUGEPAGE
    // Map twice the size and keep the aligned half, so one huge page can back the whole block.
    void *p = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<quintptr>(p);
    // start is rounded up to the next 2 MB boundary. Start 0x7f0000100000 gives aligned
    // 0x7f0000200000; a 1 MB head and a 1 MB tail are then unmapped.
    const quintptr aligned = (start + size - 1) & ~quintptr(size - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    // The tail is zero only when start was already aligned, because head and tail together equal
    // size.
    if (const quintptr tail = start + 2 * size - (aligned + size))
        munmap(reinterpret_cast<void *>(aligned + size), tail);
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE); // only a hint
    return reinterpret_cast<void *>(aligned);
#else
    // aligned_alloc needs the size to be a multiple of the alignment, which holds because both are
    // size.
    void *p = std::aligned_alloc(size, size);
    if (!p)
        throw std::bad_alloc();
    return p;
#endif
}

void RowStore::releaseBlock(void *block)
{
    {
        BlockPool &kept = pool();
        const std::lock_guard lock(kept.mutex);
        // Beyond 64 kept blocks, the block goes back to the system.
        if (kept.blocks.size() < BlockPool::kKept) {
            kept.blocks.push_back(block);
            return;
        }
    }
#ifdef MADV_HUGEPAGE
    // Only the aligned 2 MB part is still mapped, because its head and tail were unmapped in
    // allocateBlock().
    munmap(block, size_t(1) << kBlockBits);
#else
    std::free(block);
#endif
}

} // namespace vetra::db
