/*
 * Shows what a search found. The screen's first four status panels get the row, day, week and
 * productivity counts. A second bar of six labels gets the collar figures. clear empties both
 * bars; fill needs a search that has a statement.
 */
#include "canine_survey/search/CanineSearchFigures.h"

#include "canine_survey/records/search/CanineSearch.h"
#include "canine_survey/records/search/CanineSearchCollars.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Screen.h"

#include <QLabel>
#include <QStatusBar>

namespace vetra::canine_survey {

CanineSearchFigures::CanineSearchFigures(vetra::ui::Screen *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_collarBar(new QStatusBar(screen))
{
    m_collarBar->setObjectName(QStringLiteral("stbColeira"));
    m_collarBar->setSizeGripEnabled(false);
    // The six collar labels are kept in order, and only the last gets stretch 1, so it takes the
    // bar's spare width.
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(m_collarBar);
        panel->setObjectName(QStringLiteral("stbColeiraPanel") + QString::number(i));
        m_collarBar->addWidget(panel, i == 5 ? 1 : 0);
        m_collarPanels << panel;
    }
}

void CanineSearchFigures::clear()
{
    for (int i = 0; i < 4; ++i)
        m_screen->setStatusPanel(i, QString());
    clearCollars();
}

void CanineSearchFigures::clearCollars()
{
    for (QLabel *panel : std::as_const(m_collarPanels))
        panel->clear();
}

void CanineSearchFigures::fill(const CanineSearchSession &search)
{
    // The search must already have a statement, since it is dereferenced directly.
    const auto &statement = *search.statement();
    const int rows = int(search.rows().size());
    // The row count is shown first, before the counts that can fail.
    m_screen->setStatusPanel(0, rowsPanel({rows, 0, 0}));
    try {
        // The rows read hold every day and week the statement would count.
        const std::optional<SearchCounts> read = searchCounts(search.rows());
        // When searchCounts can work the counts out from the rows read, the database is not asked;
        // otherwise the statement is counted again on the main connection.
        const SearchCounts counts = read ? *read : searchCounts(vetra::db::mainConnection(), statement, rows);
        m_screen->setStatusPanel(1, daysPanel(counts));
        m_screen->setStatusPanel(2, weeksPanel(counts));
        m_screen->setStatusPanel(3, productivityPanel(counts));
    } catch (...) {
        // The figures stop with the error, which goes on to its box.
        m_screen->setStatusPanel(3, QStringLiteral("Produtividade:"));
        clearCollars();
        throw;
    }
    clearCollars();
    const QStringList panels =
        collarPanels(searchCollarFigures(vetra::db::mainConnection(), search.filter(), search.user(), statement));
    // Texts beyond the sixth are dropped; with fewer, the remaining labels stay empty from
    // clearCollars.
    for (int i = 0; i < panels.size() && i < m_collarPanels.size(); ++i)
        m_collarPanels.at(i)->setText(panels.at(i));
}

} // namespace vetra::canine_survey
