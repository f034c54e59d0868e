#include "platform/ui/DbGrid.h"

#include "platform/db/Query.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/TabOrder.h"

#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <utility>

namespace vetra::ui {

// The query's model with the grid's colours.
class DbGrid::Model : public db::QueryTableModel
{
public:
    Model(db::Query &query, DbGrid *grid)
        : db::QueryTableModel(query, grid)
        , m_query(query)
        , m_grid(grid)
    {
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const ColorHook *hook = role == Qt::BackgroundRole   ? &m_grid->m_background
                                : role == Qt::ForegroundRole ? &m_grid->m_foreground
                                                             : nullptr;
        if (!hook)
            return db::QueryTableModel::data(index, role);
        if (!*hook || !index.isValid() || index.row() >= rowCount())
            return {};
        const QColor color = (*hook)(index.row(), index.column(), m_query);
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::ForegroundRole) {
            const QColor color = m_grid->m_titleColors.value(section);
            return color.isValid() ? QVariant(QBrush(color)) : QVariant();
        }
        return db::QueryTableModel::headerData(section, orientation, role);
    }

private:
    db::Query &m_query;
    const DbGrid *m_grid;
};

DbGrid::DbGrid(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(true);
    // A new column is at least as wide as its title, as in the old grids: a title is never cut.
    // Widths a screen gives afterwards stand.
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this](int oldCount, int newCount) {
        QHeaderView *header = horizontalHeader();
        for (int section = oldCount; section < newCount; ++section)
            header->resizeSection(section, qMax(header->sectionSize(section), header->sectionSizeHint(section)));
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        emit titleClicked(section, section < m_columns.size() ? m_columns.at(section).field : QString());
    });
}

void DbGrid::bind(db::Query &query)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    Model *oldModel = m_model;
    QItemSelectionModel *oldSelection = oldModel ? selectionModel() : nullptr;
    m_query = &query;
    m_model = new Model(query, this);
    m_model->setColumns(m_columns);
    setModel(m_model);
    delete oldSelection; // a view never deletes the selection model it replaces
    delete oldModel;
    connect(m_model, &db::QueryTableModel::currentRowChanged, this, &DbGrid::followQuery);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DbGrid::followView);
    // The model holds the query by reference: it must not outlive it.
    connect(&query, &QObject::destroyed, this, [this] {
        QItemSelectionModel *selection = selectionModel();
        setModel(nullptr);
        delete selection;
        delete m_model;
        m_model = nullptr;
    });
    followQuery(m_model->currentRow());
}

db::QueryTableModel *DbGrid::queryModel() const
{
    return m_model;
}

void DbGrid::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    if (m_model) {
        m_model->setColumns(columns);
        followQuery(m_model->currentRow());
    }
}

void DbGrid::addColumn(const QString &field, const QString &title)
{
    QList<Column> columns = m_columns;
    columns << Column{field, title};
    setColumns(columns);
}

void DbGrid::setBackgroundHook(ColorHook hook)
{
    m_background = std::move(hook);
    viewport()->update();
}

void DbGrid::setForegroundHook(ColorHook hook)
{
    m_foreground = std::move(hook);
    viewport()->update();
}

void DbGrid::setTitleColor(int column, const QColor &color)
{
    if (color.isValid())
        m_titleColors.insert(column, color);
    else
        m_titleColors.remove(column);
    horizontalHeader()->viewport()->update();
}

bool DbGrid::focusNextPrevChild(bool next)
{
    if (tabKeyNavigation() && !tableTabEnds(this, next))
        return QTableView::focusNextPrevChild(next);
    // Past the item view's own Tab handling, straight to the window's chain.
    return QWidget::focusNextPrevChild(next);
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && event->modifiers().testFlag(Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(key == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DbGrid::followQuery(int row)
{
    // Also runs right after a model reset (open, post, delete), which cleared the selection.
    QScopedValueRollback<bool> syncing(m_syncing, true);
    if (!m_model)
        return;
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    // The cell's column stays, so Tab walking the cells goes on from where it was.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex cell = m_model->index(row, column);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(cell);
}

void DbGrid::followView(const QModelIndex &current)
{
    if (m_syncing || !m_query || !current.isValid() || current.row() == m_query->row())
        return;
    QScopedValueRollback<bool> syncing(m_syncing, true);
    try {
        FieldLink::updateRecord(*m_query);
        m_query->moveTo(current.row());
    } catch (...) {
        // The query stays where it was (a date that does not convert, a refused post): so does the grid.
        followQuery(m_query->row());
        throw;
    }
}

} // namespace vetra::ui
