#include "platform/ui/LeaveBeforeAction.h"

#include "platform/ui/Closing.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace vetra::ui {

namespace {

// An action started by a control that takes no focus, or by a shortcut, first leaves the field being
// typed in as Tab would (FieldHooks::leaveFor); a leaving that refuses eats the press or the shortcut.
// A control that takes the focus needs none of it: the focus moving to it leaves the field.
class LeaveBeforeAction : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        static QPointer<LeaveBeforeAction> filter;
        if (!filter) {
            filter = new LeaveBeforeAction(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (!button || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !button->isEnabled())
                return false;
            // Qt gave the button the focus before the press came here: a field that refused to be
            // left for it has the focus back, and the press goes no further.
            if (button->focusPolicy() & Qt::ClickFocus)
                return refusedFor(button);
            const quint64 told = MessageService::noticesSent() + MessageService::questionsSent();
            const QPointer<QAbstractButton> pressed(button);
            if (!leave(button->window(), button, button))
                return true;
            // A box answered in between took the release that would have clicked.
            if (told != MessageService::noticesSent() + MessageService::questionsSent()) {
                if (pressed && pressed->isEnabled())
                    pressed->click();
                return true;
            }
            return false;
        }
        case QEvent::Shortcut: {
            if (auto *action = qobject_cast<QAction *>(watched)) {
                QWidget *window = QApplication::activeWindow();
                return window && !leave(window, buttonOf(action, window), action);
            }
            // A button's Alt+letter clicks it without taking the focus, as on the old forms: the
            // field is left as Tab would leave it, and keeps the focus for what comes after.
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (!button || !button->isEnabled())
                return false;
            return !leave(button->window(), button, button);
        }
        default:
            return false;
        }
    }

private:
    static bool refusedFor(QAbstractButton *button)
    {
        return QApplication::focusWidget() != button && FieldHooks::refusedTowards() == button;
    }

    // The button that shows action in window, if one is seen there; otherwise the window.
    static QWidget *buttonOf(QAction *action, QWidget *window)
    {
        const QList<QObject *> shown = action->associatedObjects();
        for (QObject *o : shown) {
            auto *button = qobject_cast<QAbstractButton *>(o);
            if (button && button->window() == window && button->isVisible())
                return button;
        }
        return window;
    }

    // False when the field being typed in refused to be left.
    static bool leave(QWidget *window, QWidget *towards, const QObject *trigger)
    {
        auto *screen = qobject_cast<Screen *>(window);
        QWidget *field = QApplication::focusWidget();
        if (!screen || !screen->isActiveWindow() || !field || field->window() != screen || field == towards
            || qobject_cast<QAbstractButton *>(field) || closesWithoutChecks(trigger))
            return true;
        return FieldHooks::leaveFor(field, towards);
    }
};

} // namespace

void installLeaveBeforeAction()
{
    LeaveBeforeAction::install();
}

} // namespace vetra::ui
