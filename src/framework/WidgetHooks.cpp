#include "framework/WidgetHooks.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace vetra::framework {

namespace {

// Owned by the widget it watches, so it goes with it.
class EventHook : public QObject
{
public:
    EventHook(QWidget *widget, QEvent::Type type, std::function<void(QEvent *)> action)
        : QObject(widget)
        , m_type(type)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == m_type)
            m_action(event);
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void(QEvent *)> m_action;
};

void onFocus(QWidget *field, QEvent::Type type, std::function<void()> action)
{
    new EventHook(field, type, [action = std::move(action)](QEvent *event) {
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            action();
    });
}

} // namespace

void onClick(QWidget *widget, std::function<void()> action)
{
    new EventHook(widget, QEvent::MouseButtonPress, [action = std::move(action)](QEvent *) { action(); });
}

void onArrive(QWidget *field, std::function<void()> action)
{
    onFocus(field, QEvent::FocusIn, std::move(action));
}

void onDepart(QWidget *field, std::function<void()> action)
{
    onFocus(field, QEvent::FocusOut, std::move(action));
}

void onKeyDown(QWidget *widget, std::function<void(const QKeyEvent &)> action)
{
    new EventHook(widget, QEvent::KeyPress,
                  [action = std::move(action)](QEvent *event) { action(*static_cast<QKeyEvent *>(event)); });
}

} // namespace vetra::framework
