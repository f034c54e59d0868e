/*
 * Runs a field's check when the focus leaves it for another control of the same window, through an
 * event filter owned by the field. A file-wide counter of running checks, raised by each Running,
 * keeps a check from starting while another runs.
 */
#include "larval/common/FieldExit.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace vetra::larval {

namespace {

// Checks running now, on the one GUI thread.
int runningChecks = 0;

} // namespace

FieldExit::Running::Running()
{
    ++runningChecks;
}

FieldExit::Running::~Running()
{
    --runningChecks;
}

bool FieldExit::isRunning()
{
    return runningChecks > 0;
}

void FieldExit::watch(QWidget *field, const QList<QWidget *> &skipTowards, Check check)
{
    // The filter is the field's child, so Qt deletes it with the field; no pointer to it is kept.
    new FieldExit(field, skipTowards, std::move(check));
}

FieldExit::FieldExit(QWidget *field, const QList<QWidget *> &skipTowards, Check check)
    : QObject(field)
    , m_check(std::move(check))
{
    for (QWidget *w : skipTowards)
        m_skip << QPointer<QWidget>(w);
    field->installEventFilter(this);
}

bool FieldExit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || runningChecks > 0)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    auto *field = static_cast<QWidget *>(watched);
    QWidget *next = QApplication::focusWidget();
    // No focus widget, or one in another window, means the focus left the screen rather than the
    // field.
    if (!next || next->window() != field->window())
        return false;
    for (const QPointer<QWidget> &skip : std::as_const(m_skip)) {
        if (skip == next)
            return false;
    }
    const Running running;
    m_check();
    // False lets the focus-out reach the field as usual; the filter only watches.
    return false;
}

} // namespace vetra::larval
