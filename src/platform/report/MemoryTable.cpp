/*
 * Keeps a table of rows in memory behind the DataSource interface. The constructor builds a
 * lower-cased name-to-column index, addRow pads each row to the field count, and value() looks
 * fields up through that index; fromQuery copies a query cell by cell.
 */
#include "platform/report/MemoryTable.h"

#include "platform/db/Query.h"

namespace vetra::report {

MemoryTable::MemoryTable(const QStringList &fields)
    : m_fields(fields)
{
    // When two names differ only in case, the later one's column replaces the earlier in the
    // index.
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields.at(i).toLower(), i);
}

MemoryTable MemoryTable::fromQuery(const vetra::db::Query &query)
{
    MemoryTable table(query.fieldNames());
    for (int r = 0; r < query.recordCount(); ++r) {
        QVariantList row;
        row.reserve(query.fieldCount());
        for (int c = 0; c < query.fieldCount(); ++c)
            row << query.value(r, c);
        table.addRow(row);
    }
    return table;
}

void MemoryTable::addRow(const QVariantList &values)
{
    Q_ASSERT(values.size() <= m_fields.size());
    QVariantList row = values;
    // Padding with nulls gives every stored row one entry per field, so value() can index any
    // column.
    row.resize(m_fields.size());
    m_rows.append(row);
}

int MemoryTable::rowCount() const
{
    return int(m_rows.size());
}

QVariant MemoryTable::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const auto it = m_index.constFind(field.toLower());
    return it == m_index.cend() ? QVariant() : m_rows.at(row).at(*it);
}

} // namespace vetra::report
