#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QUtf8StringView>
#include <QVariant>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace vetra::db {

// The rows a Query holds, row after row: one 8-byte cell and one tag per value. Numbers and dates
// live in the cell itself, text as UTF-8 bytes in a character arena (SQLite's own bytes go in
// untouched and are decoded only when read), anything else (blobs, times, a huge text) in a side
// list of QVariants. A million rows cost a few dozen large blocks, not an allocation per value,
// and a column may change type from row to row as SQLite allows. value() gives back what was
// stored: same value, same QVariant type, nulls as an invalid QVariant.
class RowStore
{
public:
    enum class Tag : quint8 { Null, Int, LongLong, Bool, Double, Date, Text, Variant };

    void reset(int columns);
    int columnCount() const { return m_cols; }
    int rowCount() const { return m_rows; }

    // The fetch loop: one append per column, in column order, then finishRow().
    void append(int column, const QVariant &value);
    void appendNull(int column) { push(column, Tag::Null, 0); }
    void appendInt(int column, int value) { push(column, Tag::Int, quint64(qint64(value))); }
    void appendLongLong(int column, qint64 value) { push(column, Tag::LongLong, quint64(value)); }
    void appendBool(int column, bool value) { push(column, Tag::Bool, value ? 1 : 0); }
    void appendDouble(int column, double value);
    void appendDate(int column, QDate value) { push(column, Tag::Date, quint64(value.toJulianDay())); }
    // UTF-8 text (SQLite's bytes as they are); size -1 for a NUL-terminated text.
    void appendUtf8(int column, const char *data, qsizetype size);
    void finishRow() { ++m_rows; }

    int appendRow(const QVariantList &values); // returns the new row's index
    QVariant value(int row, int column) const;
    QVariantList row(int row) const;
    void setValue(int row, int column, const QVariant &value);
    void setRow(int row, const QVariantList &values);

    // Typed reads without a QVariant; each is valid only for the tags named.
    Tag tag(int row, int column) const { return m_tags[index(row, column)]; }
    qint64 integer(int row, int column) const { return qint64(m_cells[index(row, column)]); } // Int, LongLong, Bool
    double real(int row, int column) const;                                                   // Double
    QDate date(int row, int column) const { return QDate::fromJulianDay(integer(row, column)); } // Date
    QUtf8StringView utf8(int row, int column) const;                                          // Text

private:
    // Storage in blocks of 2 MB, the size of a huge page. Fresh memory costs a page fault per
    // page the first time it is written, which on a large fetch costs more than reading the rows;
    // so blocks are mapped as huge pages where the kernel can, and blocks of closed queries are
    // kept for the next fetch (up to a limit). A small result stays in a small first block.
    // Blocks never move once full; values are addressed by index.
    static constexpr int kBlockBits = 21;
    static void *allocateBlock();
    static void releaseBlock(void *block);

    template <typename T>
    class Chunks
    {
        static_assert(std::is_trivially_copyable_v<T>);

    public:
        static constexpr int kShift = kBlockBits - std::countr_zero(sizeof(T));
        static constexpr qsizetype kPerBlock = qsizetype(1) << kShift;
        static constexpr qsizetype kMask = kPerBlock - 1;
        static constexpr qsizetype kSmall = (qsizetype(64) << 10) / qsizetype(sizeof(T));

        Chunks() = default;
        Chunks(const Chunks &) = delete;
        Chunks &operator=(const Chunks &) = delete;
        ~Chunks() { clear(); }

        qsizetype size() const { return m_size; }
        // Room for n (at most kPerBlock) contiguous values at the end; returns where they go and
        // their index. Values that would straddle two blocks start at the next block instead.
        T *extend(qsizetype n, qsizetype *at)
        {
            if (m_size + n <= m_capacity) {
                *at = m_size;
                m_size += n;
                return &(*this)[*at];
            }
            return extendSlow(n, at);
        }
        T &operator[](qsizetype i) { return m_blocks[size_t(i >> kShift)][i & kMask]; }
        const T &operator[](qsizetype i) const { return m_blocks[size_t(i >> kShift)][i & kMask]; }
        // Gives back the values from index size on; size must not be before the last extend().
        void shrinkTo(qsizetype size) { m_size = size; }
        void clear()
        {
            for (size_t b = 0; b < m_blocks.size(); ++b) {
                if (b == 0 && m_firstSmall)
                    std::free(m_blocks[b]);
                else
                    releaseBlock(m_blocks[b]);
            }
            m_blocks.clear();
            m_size = m_capacity = 0;
            m_firstSmall = true;
        }

    private:
        T *extendSlow(qsizetype n, qsizetype *at)
        {
            Q_ASSERT(n <= kPerBlock);
            const qsizetype needed = m_size + n;
            if (needed <= kSmall) {
                // The first block grows by doubling, from the ordinary heap.
                qsizetype capacity = qMax<qsizetype>(m_capacity * 2, 4096 / qsizetype(sizeof(T)));
                while (capacity < needed)
                    capacity *= 2;
                capacity = qMin(capacity, kSmall);
                void *p = std::realloc(m_blocks.empty() ? nullptr : m_blocks[0], size_t(capacity) * sizeof(T));
                if (!p)
                    throw std::bad_alloc();
                if (m_blocks.empty())
                    m_blocks.push_back(nullptr);
                m_blocks[0] = static_cast<T *>(p);
                m_capacity = capacity;
            } else if (needed <= kPerBlock) {
                // The first block outgrows the heap: it becomes a full block.
                T *block = static_cast<T *>(allocateBlock());
                if (m_blocks.empty()) {
                    m_blocks.push_back(block);
                } else {
                    std::memcpy(block, m_blocks[0], size_t(m_size) * sizeof(T));
                    std::free(m_blocks[0]);
                    m_blocks[0] = block;
                }
                m_firstSmall = false;
                m_capacity = kPerBlock;
            } else {
                // A new block; what is left of the current one stays unused.
                const qsizetype start = qsizetype(m_blocks.size()) << kShift;
                m_blocks.push_back(static_cast<T *>(allocateBlock()));
                m_size = start;
                m_capacity = start + kPerBlock;
            }
            *at = m_size;
            m_size += n;
            return &(*this)[*at];
        }

        std::vector<T *> m_blocks;
        qsizetype m_size = 0;
        qsizetype m_capacity = 0; // index where the last block ends
        bool m_firstSmall = true;  // the first block comes from the heap
    };

    // A text cell: offset in the arena << 24 | byte length.
    static constexpr int kLengthBits = 24;
    static constexpr qsizetype kMaxText = Chunks<char>::kPerBlock; // longer ones go in the side list

    qsizetype index(int row, int column) const { return qsizetype(row) * m_cols + column; }
    void push(int column, Tag tag, quint64 bits)
    {
        Q_ASSERT(m_tags.size() == index(m_rows, column));
        Q_UNUSED(column);
        qsizetype at = 0;
        *m_tags.extend(1, &at) = tag;
        *m_cells.extend(1, &at) = bits;
    }
    // The tag and cell of a value; text goes into the arena, the unusual into the side list.
    Tag encode(const QVariant &value, quint64 *bits);
    quint64 addText(const char *data, qsizetype size);
    bool addText(const QString &text, quint64 *bits);

    int m_cols = 0;
    int m_rows = 0;
    Chunks<Tag> m_tags;
    Chunks<quint64> m_cells;
    Chunks<char> m_text;
    QList<QVariant> m_variants;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

} // namespace vetra::db
