/*
 * Shows a Query as a flat, read-only table whose columns are picked by field name, each with its
 * own title. Each column's field name is resolved to a field index once, in refresh(). refresh()
 * runs when the query opens, closes or changes its rows, and whenever the columns are set or
 * added. Cells are then read straight from the query by that index. Scrolling the query only emits
 * currentRowChanged and does not reset the model.
 */
#include "platform/db/QueryTableModel.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"

namespace vetra::db {

QueryTableModel::QueryTableModel(Query &query, QObject *parent) : QAbstractTableModel(parent), m_query(query)
{
    connect(&m_query, &Query::afterOpen, this, &QueryTableModel::refresh);
    connect(&m_query, &Query::afterClose, this, &QueryTableModel::refresh);
    connect(&m_query, &Query::rowsChanged, this, &QueryTableModel::refresh);
    // currentRow() gives -1 while the query is closed, so a view sees -1 rather than a stale row.
    connect(&m_query, &Query::afterScroll, this, [this] { emit currentRowChanged(currentRow()); });
}

void QueryTableModel::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    refresh();
}

void QueryTableModel::addColumn(const QString &field, const QString &title)
{
    m_columns << Column{field, title};
    refresh();
}

int QueryTableModel::currentRow() const
{
    return m_query.isOpen() ? m_query.row() : -1;
}

void QueryTableModel::refresh()
{
    // The field indexes are rebuilt inside a reset, so views ask for rowCount and columnCount
    // again and never read through a stale mapping.
    beginResetModel();
    m_fieldOfColumn.clear();
    for (const Column &c : std::as_const(m_columns))
        m_fieldOfColumn << (m_query.isOpen() ? m_query.fieldIndex(c.field) : -1);
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so any valid parent has no children.
    return parent.isValid() || !m_query.isOpen() ? 0 : m_query.recordCount();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // The fallback -1 covers a column with no entry in the mapping; a negative index leaves the
    // cell empty.
    const int field = m_fieldOfColumn.value(index.column(), -1);
    if (field < 0)
        return {};
    const QVariant v = m_query.value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return FieldValue::toText(v);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole: {
        const int id = v.metaType().id();
        // Only these three types are right-aligned; numeric text stays left-aligned.
        const bool number = id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double;
        return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? QVariant(m_columns.at(section).title) : QVariant();
    // Vertical headers count from 1, so row 0 shows 1.
    return section + 1;
}

} // namespace vetra::db
