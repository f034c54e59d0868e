#pragma once
// The rows of the canine-survey search into its grid: the first screen of rows read and shown at
// once, the rest read in slices between the screen's events (the grid told of them now and
// then), so a search of many rows leaves the screen working while it fills. It owns the search's
// session and the grid's model; the screen starts searches and sorts and learns when every row
// is in.

#include "canine_survey/records/search/CanineSearch.h"

#include <QElapsedTimer>
#include <QObject>
#include <optional>

class QTableView;
class QTimer;
class QWidget;

namespace vetra::canine_survey {

class CanineSearchModel;

class CanineRowsFeed : public QObject
{
    Q_OBJECT

public:
    // Failures are shown over screen.
    explicit CanineRowsFeed(QWidget *screen);
    ~CanineRowsFeed() override;

    CanineSearchModel *model() const { return m_model; }
    const CanineSearchSession &session() const { return m_search; }
    // The grid over model(), laid out as rows come.
    void setView(QTableView *view) { m_view = view; }

    // A new search: the refusal of a filter. A failure is shown and empties the grid.
    std::optional<FilterRefusal> search(const CanineSearchFilter &filter, const SearchUser &user);
    // The last search again in the order of the model's column; false (the previous order and
    // rows kept) when it cannot be sorted by it.
    bool sortBy(int column);
    // The rest of the search now (rows, history and exams), for what needs every row.
    void complete();
    // Whether the rows after the first screen are still being read.
    bool reading() const { return m_search.reading(); }
    // Reads no further and lets the reading connection go: the screen is closing.
    void release();
    void resetOrder() { m_search.resetOrder(); }

signals:
    // Rows are still coming: what counts them waits for allRead().
    void readingStarted();
    // Every row of the search is in.
    void allRead();

private:
    void showRows();
    void readSlice();
    void finished();
    void layOutGrid();
    void stop();

    QWidget *m_screen;
    CanineSearchModel *m_model;
    QTableView *m_view = nullptr;
    CanineSearchSession m_search;
    QTimer *m_slices;
    // Since the grid last learnt of new rows.
    QElapsedTimer m_sinceGridTold;
};

} // namespace vetra::canine_survey
