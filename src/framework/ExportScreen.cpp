/*
 * The base class of export screens. Each run button stores its own position in m_choice and then
 * calls runExport(), which calls ready(), write(), the done message and done() in that order, or
 * failed() when write() throws. The progress bar and the counter are optional, and every progress
 * call does nothing for one that was not made.
 */
#include "framework/ExportScreen.h"
#include "platform/db/DbError.h"

#include "platform/ui/MessageService.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <climits>

namespace vetra::framework {

namespace {

// QProgressBar takes int, so counts above INT_MAX stop at INT_MAX and negative counts become 0.
int barValue(qint64 n)
{
    return int(std::clamp<qint64>(n, 0, INT_MAX));
}

} // namespace

ExportScreen::ExportScreen(QWidget *parent)
    : ui::Screen(parent)
{
}

void ExportScreen::makeRunButtons(const QString &runName, const QString &runText, const QString &leaveName,
                                  const QString &leaveText)
{
    makeRunButtons({{runName, runText}}, {leaveName, leaveText});
}

void ExportScreen::makeRunButtons(const QList<Button> &runs, const Button &leave)
{
    for (const Button &b : runs) {
        QPushButton *run = makeButton(b.name, b.text);
        // The button's position in m_runs, so the first run button gives runChoice() 0.
        const int choice = int(m_runs.size());
        m_runs << run;
        connect(run, &QPushButton::clicked, this, [this, choice] {
            m_choice = choice;
            runExport();
        });
    }
    m_leave = makeButton(leave.name, leave.text);
    connect(m_leave, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(m_leave);
}

QProgressBar *ExportScreen::makeProgress(const QString &objectName, const QString &accessibleName)
{
    m_progress = makeField<QProgressBar>(objectName, accessibleName);
    // The bar stays empty until startProgress() sets the real range.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    return m_progress;
}

QLabel *ExportScreen::makeCounter(const QString &objectName, const QString &format)
{
    m_format = format;
    m_counter = new QLabel(this);
    m_counter->setObjectName(objectName);
    return m_counter;
}

void ExportScreen::startProgress(qint64 total)
{
    m_total = total;
    if (!m_progress)
        return;
    // A total of 0 gets the range 0 to 1, because a range of 0 to 0 would turn the bar into a busy
    // indicator.
    m_progress->setRange(0, barValue(std::max<qint64>(total, 1)));
    m_progress->setValue(0);
}

void ExportScreen::showProgress(qint64 done)
{
    if (m_counter) {
        m_counter->setText(m_format.arg(done).arg(m_total));
        // The export runs on this thread: painting now is what lets the counter move meanwhile.
        m_counter->repaint();
    }
    if (m_progress) {
        // When the rows written pass the expected total, the bar's end moves up with them.
        if (done > m_progress->maximum())
            m_progress->setMaximum(barValue(done));
        m_progress->setValue(barValue(done));
        m_progress->repaint();
    }
}

void ExportScreen::finishProgress()
{
    if (m_progress)
        m_progress->setValue(m_progress->maximum());
}

void ExportScreen::runExport()
{
    if (!ready())
        return;
    try {
        write();
    } catch (const std::exception &error) {
        // A database error is no failure of the member's to word: it goes on to the error box, once.
        vetra::db::rethrowDatabaseError();
        failed(error);
        return;
    }
    // Reached only when write() returned normally.
    const QString message = doneMessage();
    if (!message.isEmpty())
        ui::messages().info(message, this);
    done();
}

} // namespace vetra::framework
