#include "canine_survey/search/CanineRowsFeed.h"

#include "canine_survey/search/CanineSearchModel.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"

#include <QTableView>
#include <QTimer>

namespace vetra::canine_survey {

namespace {

// Rows read and shown at once, with their history and exams.
constexpr int firstScreenRows = 100;
// Rows of work per read, and how long the reading holds the events back at most (ms).
constexpr int sliceRows = 2000;
constexpr int sliceMs = 30;
// The grid learns of new rows at most this often (ms): each time it lays out its scroll range.
constexpr int gridNoticeMs = 150;

} // namespace

CanineRowsFeed::CanineRowsFeed(QWidget *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_model(new CanineSearchModel(this))
    , m_slices(new QTimer(this))
{
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &CanineRowsFeed::readSlice);
}

CanineRowsFeed::~CanineRowsFeed()
{
    release();
}

std::optional<FilterRefusal> CanineRowsFeed::search(const CanineSearchFilter &filter, const SearchUser &user)
{
    try {
        if (auto refusal = m_search.startSearch(vetra::db::mainConnection(), filter, user, firstScreenRows))
            return refusal;
    } catch (...) {
        // The grid shows no rows of a search that failed; the error goes on to its box.
        stop();
        m_model->setRows(nullptr, user);
        throw;
    }
    // A new search marks no title; the order stays in force.
    m_model->setSortedColumn(-1);
    showRows();
    return std::nullopt;
}

bool CanineRowsFeed::sortBy(int column)
{
    bool sorted = false;
    try {
        sorted = m_search.startSort(vetra::db::mainConnection(), m_model->column(column).field, firstScreenRows);
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
        sorted = false;
    }
    if (!sorted)
        return false;
    showRows();
    m_model->setSortedColumn(column);
    return true;
}

void CanineRowsFeed::showRows()
{
    m_slices->stop();
    m_model->setRows(&m_search.rows(), m_search.user());
    layOutGrid();
    if (m_search.reading()) {
        // The first screen is drawn first; the rest is read between the screen's events.
        emit readingStarted();
        m_sinceGridTold.start();
        m_slices->start();
        return;
    }
    // The first screen of rows is drawn first; what counts them follows at once.
    QTimer::singleShot(0, this, [this] {
        if (m_search.reading())
            return;
        m_search.releaseReplaced();
        emit allRead();
    });
}

void CanineRowsFeed::readSlice()
{
    try {
        QElapsedTimer slice;
        slice.start();
        bool more = true;
        while (more && slice.elapsed() < sliceMs)
            more = m_search.readMore(sliceRows);
        if (!more) {
            finished();
            return;
        }
    } catch (...) {
        // The rows read so far stay shown; the error goes on to its box.
        m_slices->stop();
        m_model->rowsAppended();
        throw;
    }
    if (m_sinceGridTold.elapsed() >= gridNoticeMs) {
        m_model->rowsAppended();
        layOutGrid();
        m_sinceGridTold.restart();
    }
}

void CanineRowsFeed::finished()
{
    m_slices->stop();
    m_search.releaseReplaced();
    m_model->rowsAppended();
    m_model->calculatedChanged();
    layOutGrid();
    emit allRead();
}

void CanineRowsFeed::layOutGrid()
{
    // Laid out now rather than on the view's own timer, so the grid paints its new rows once
    // with whatever else changed, not once more after the layout.
    if (m_view)
        m_view->doItemsLayout();
}

void CanineRowsFeed::complete()
{
    if (m_search.reading()) {
        m_slices->stop();
        try {
            m_search.finishReading();
        } catch (...) {
            // What needed every row stops with the error.
            m_model->rowsAppended();
            throw;
        }
        finished();
        return;
    }
    if (!m_search.incomplete())
        return;
    try {
        m_search.completeCalculated(vetra::db::mainConnection());
    } catch (...) {
        m_model->calculatedChanged();
        throw;
    }
    m_model->calculatedChanged();
}

void CanineRowsFeed::stop()
{
    m_slices->stop();
    m_search.cancelReading();
}

void CanineRowsFeed::release()
{
    stop();
    m_search.releaseConnection();
}

} // namespace vetra::canine_survey
