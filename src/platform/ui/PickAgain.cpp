/*
 * Puts a filter on the view's viewport, parented to the view so it ends with it. On each press the
 * filter notes whether the left button landed on the row that was already current. On the
 * following release it calls the callback only if that was so, the release is still on the current
 * row, and the view is enabled. Events always pass on to the view.
 */
#include "platform/ui/PickAgain.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace vetra::ui {

namespace {

class PickAgainFilter : public QObject
{
public:
    PickAgainFilter(QAbstractItemView *view, std::function<void()> again)
        : QObject(view)
        , m_view(view)
        , m_again(std::move(again))
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // Seen before the view moves its current row: whether the press is on it already.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex at = m_view->indexAt(mouse->position().toPoint());
            const QModelIndex current = m_view->currentIndex();
            m_pressedOnCurrent = mouse->button() == Qt::LeftButton && at.isValid() && current.isValid()
                                 && at.row() == current.row() && at.parent() == current.parent();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The exchange clears the flag on every release, so a release whose press was not on
            // the current row never fires the callback.
            const bool again = std::exchange(m_pressedOnCurrent, false) && mouse->button() == Qt::LeftButton
                               && m_view->indexAt(mouse->position().toPoint()).row() == m_view->currentIndex().row();
            if (again && m_view->isEnabled())
                m_again();
        }
        return false;
    }

private:
    QAbstractItemView *m_view;
    std::function<void()> m_again;
    bool m_pressedOnCurrent = false;
};

} // namespace

void onPickAgain(QAbstractItemView *view, std::function<void()> again)
{
    new PickAgainFilter(view, std::move(again));
}

} // namespace vetra::ui
