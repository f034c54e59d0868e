#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace vetra::db {

// The rows a Query holds, column by column in typed arrays: integers and doubles as plain numbers,
// text in a character arena per column, anything else (PostgreSQL dates, blobs, a column whose
// values change type) as QVariant. Arrays grow in fixed-size chunks, so a fetch never copies what
// it already holds and a million rows cost a few large blocks instead of an allocation per cell.
class RowStore
{
public:
    void reset(int columns);
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rows; }

    // The fetch loop: one append() per column, in order, then finishRow().
    void append(int column, const QVariant &value) { m_columns[size_t(column)].append(value); }
    void finishRow() { ++m_rows; }

    int appendRow(const QVariantList &values); // returns the new row's index
    QVariant value(int row, int column) const { return m_columns[size_t(column)].at(row); }
    QVariantList row(int row) const;
    void setValue(int row, int column, const QVariant &value) { m_columns[size_t(column)].set(row, value); }
    void setRow(int row, const QVariantList &values);

private:
    // Blocks of 32 KB: small results stay on the ordinary heap, large ones never copy.
    static constexpr int kBlockBits = 15;

    template <typename T>
    class Chunks
    {
    public:
        static_assert(sizeof(T) == 8);
        static constexpr int kShift = kBlockBits - 3;
        static constexpr qsizetype kMask = (qsizetype(1) << kShift) - 1;

        qsizetype size() const { return m_size; }
        void append(T value)
        {
            if ((m_size & kMask) == 0)
                m_blocks.push_back(std::make_unique_for_overwrite<T[]>(size_t(kMask + 1)));
            (*this)[m_size++] = value;
        }
        T &operator[](qsizetype i) { return m_blocks[size_t(i >> kShift)][size_t(i & kMask)]; }
        const T &operator[](qsizetype i) const { return m_blocks[size_t(i >> kShift)][size_t(i & kMask)]; }
        void clear()
        {
            m_blocks.clear();
            m_size = 0;
        }

    private:
        std::vector<std::unique_ptr<T[]>> m_blocks;
        qsizetype m_size = 0;
    };

    // Text in blocks: Latin-1 (one byte a character: Portuguese text) or, for a text with other
    // characters, UTF-16. A cell is wide << 63 | block << 40 | offset << 24 | length.
    class TextArena
    {
    public:
        static constexpr quint64 kNull = (quint64(1) << 24) - 1;
        static bool fits(const QString &s) { return quint64(s.size()) < kNull; }
        quint64 add(const QString &s);
        QString get(quint64 cell) const;
        void clear();

    private:
        template <typename Char>
        struct Blocks
        {
            static constexpr qsizetype kBlock = (qsizetype(1) << kBlockBits) / qsizetype(sizeof(Char));
            std::vector<std::unique_ptr<Char[]>> blocks;
            qsizetype used = kBlock; // in the last block
            Char *reserve(qsizetype n, quint64 *cell);
        };
        Blocks<char> m_narrow;
        Blocks<char16_t> m_wide;
    };

    class Column
    {
    public:
        // The fetch loop's path: a value of the column's own type goes straight into its array.
        void append(const QVariant &v)
        {
            if (v.metaType().id() == m_metaId && m_type != Type::Variant && !v.isNull()) {
                switch (m_type) {
                case Type::Int:
                    m_ints.append(integer(v, m_metaId));
                    ++m_size;
                    return;
                case Type::Double:
                    m_doubles.append(*static_cast<const double *>(v.constData()));
                    ++m_size;
                    return;
                case Type::Text:
                    if (TextArena::fits(*static_cast<const QString *>(v.constData()))) {
                        m_cells.append(m_text.add(*static_cast<const QString *>(v.constData())));
                        ++m_size;
                        return;
                    }
                    break;
                default:
                    break;
                }
            }
            store(m_size, v);
        }
        QVariant at(qsizetype i) const;
        void set(qsizetype i, const QVariant &v);

    private:
        enum class Type : quint8 { Undecided, Int, Double, Text, Variant };
        static Type typeFor(int metaId);
        static qint64 integer(const QVariant &v, int metaId)
        {
            switch (metaId) {
            case QMetaType::LongLong:
                return *static_cast<const qlonglong *>(v.constData());
            case QMetaType::Int:
                return *static_cast<const int *>(v.constData());
            default:
                return v.toLongLong();
            }
        }
        void decide(Type t, int metaId);
        void promote();
        bool fits(int metaId) const;
        void store(qsizetype i, const QVariant &v); // i == m_size appends
        bool isNullNumber(qsizetype i) const;
        void setNullNumber(qsizetype i, bool null);

        Type m_type = Type::Undecided;
        int m_metaId = 0;
        qsizetype m_size = 0;
        Chunks<qint64> m_ints;              // Int
        Chunks<double> m_doubles;           // Double
        std::vector<qsizetype> m_nullRows;  // Int and Double, sorted: nulls are few
        Chunks<quint64> m_cells;            // Text
        TextArena m_text;
        QList<QVariant> m_variants; // Variant
    };

    std::vector<Column> m_columns;
    int m_rows = 0;
};

} // namespace vetra::db
