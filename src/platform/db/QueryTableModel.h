#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace vetra::db {

class Query;

// A read-only grid over a Query: columns chosen by field name (any case) with their titles. It
// follows the query: resets when it opens, closes or its rows change, and reports the query's
// current row so a view can keep its selection on it. The query must outlive the model.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString title;
    };

    explicit QueryTableModel(Query &query, QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    void addColumn(const QString &field, const QString &title);
    const QList<Column> &columns() const { return m_columns; }

    int currentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void currentRowChanged(int row);

private:
    void refresh();

    Query &m_query;
    QList<Column> m_columns;
    QList<int> m_fieldOfColumn; // -1: the query has no such field
};

} // namespace vetra::db
