/*
 * Shows a caption and a gauge while an export writes rows, and freezes the grid's painting between
 * begin and end. Calls must pair, since only end turns the grid's updates back on and hides the
 * two widgets.
 */
#include "canine_survey/search/ExportProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace vetra::canine_survey {

namespace {
// Rows written between two looks at the screen's events.
constexpr int eventsEvery = 250;
}

ExportProgress::ExportProgress(QWidget *screen, QWidget *grid)
    : QObject(screen)
    , m_grid(grid)
    , m_gauge(new QProgressBar(screen))
    , m_label(new QLabel(QStringLiteral("Exportando dados:"), screen))
{
    m_gauge->setObjectName(QStringLiteral("gugExportacao"));
    m_label->setObjectName(QStringLiteral("lblExportando"));
    m_label->setBuddy(m_gauge);
    m_label->hide();
    m_gauge->hide();
}

void ExportProgress::begin(int rows)
{
    // A count of 0 gives a 0–0 range, which QProgressBar draws as a busy indicator.
    m_gauge->setRange(0, rows);
    m_gauge->setValue(0);
    m_gauge->show();
    m_label->show();
    m_grid->setUpdatesEnabled(false);
}

void ExportProgress::written(int rows)
{
    m_gauge->setValue(rows);
    // With eventsEvery at 250, the counts 250, 500 and so on let pending paints run so the gauge
    // moves, while keys and clicks wait.
    if (rows % eventsEvery == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ExportProgress::end()
{
    m_grid->setUpdatesEnabled(true);
    m_gauge->hide();
    m_label->hide();
}

} // namespace vetra::canine_survey
