#pragma once
// The rows of the canine-survey search as the grid dbgGeral shows them: the columns in their
// order and titles, the calculated ones included, each row in the colours of its result and of
// its laudo; the title of the column the search is sorted by in blue.

#include "canine_survey/records/search/CanineSearch.h"
#include "framework/SearchScreen.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

namespace vetra::canine_survey {

class CanineSearchModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
        std::function<QVariant(const CanineSearchRow &)> value;
        bool calculated = false;
    };

    explicit CanineSearchModel(QObject *parent = nullptr);

    // The rows stay the caller's (the screen's search); nullptr shows none.
    void setRows(const std::vector<CanineSearchRow> *rows, const SearchUser &user);
    // Rows joined the caller's rows since the last call: the grid learns of them in one go.
    void rowsAppended();
    // The rows' calculated columns (and last prints) were filled.
    void calculatedChanged();
    const Column &column(int c) const { return m_columns.at(size_t(c)); }
    int columnOf(const QString &field) const;
    // -1: no title marked.
    void setSortedColumn(int column);
    int sortedColumn() const { return m_sorted; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QColor colour(ResultColour c);
    static QColor background(RowBackground b);
    // The colours above and what each means, for the search's legend.
    static QList<vetra::framework::SearchScreen::LegendMark> legend();

private:
    std::vector<Column> m_columns;
    const RowLook &look(int row) const;

    const std::vector<CanineSearchRow> *m_rows = nullptr;
    // The rows the grid was told of; the caller's may already be more.
    int m_count = 0;
    // Worked out when a row is first drawn.
    mutable std::vector<std::optional<RowLook>> m_looks;
    SearchUser m_user;
    int m_sorted = -1;
};

} // namespace vetra::canine_survey
