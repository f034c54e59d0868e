#pragma once
// A read-only grid over a query, its selection on the query's current row.

#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <functional>

namespace vetra::ui {

// Rows are selected whole, one at a time, and follow the query both ways: clicking or
// moving to a row moves the query's cursor there (after the bound controls wrote what they
// hold, since leaving an edited row posts it), and any move of the query moves the selection.
// Columns are chosen by field name with their titles, before or after bind().
//
// Tab, as in the old grids: a grid is one stop of its window's Tab chain. Without tab navigation
// between cells (the default: a read-only grid selecting whole rows) Tab and Shift+Tab leave it at
// once; a grid given setTabKeyNavigation(true) walks its cells with them and lets the focus go
// at its last cell (last column of the last row) and, backwards, at its first. Ctrl+Tab and
// Ctrl+Shift+Tab always leave.
//
// A click on a column title emits titleClicked with the column and its field, for screens
// that re-sort. The colour hooks give a cell's background and text colour from the query's
// cached rows (Query::value(row, column)); an invalid QColor keeps the default.
class DbGrid : public QTableView
{
    Q_OBJECT

public:
    using Column = db::QueryTableModel::Column;
    using ColorHook = std::function<QColor(int row, int column, const db::Query &query)>;

    explicit DbGrid(QWidget *parent = nullptr);

    // The query must outlive the grid or be destroyed first.
    void bind(db::Query &query);
    db::Query *query() const { return m_query; }
    // nullptr until bind().
    db::QueryTableModel *queryModel() const;

    void setColumns(const QList<Column> &columns);
    void addColumn(const QString &field, const QString &title);
    QList<Column> columns() const { return m_columns; }

    void setBackgroundHook(ColorHook hook);
    void setForegroundHook(ColorHook hook);
    // The text colour of a column's title; an invalid colour gives the title the default back.
    void setTitleColor(int column, const QColor &color);

signals:
    void titleClicked(int column, const QString &field);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Model;

    void followQuery(int row);
    void followView(const QModelIndex &current);

    QPointer<db::Query> m_query;
    Model *m_model = nullptr;
    QList<Column> m_columns;
    ColorHook m_background;
    ColorHook m_foreground;
    QHash<int, QColor> m_titleColors;
    bool m_syncing = false;
};

} // namespace vetra::ui
