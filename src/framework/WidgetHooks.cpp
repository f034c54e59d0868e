#include "framework/WidgetHooks.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vetra::framework {

namespace {

// Owned by the widget it watches, so it goes with it.
class EventHook : public QObject
{
public:
    // action answers whether it took the event. Made while the owner is being built, the hook
    // takes the owner's class then as the one it needs: during the owner's destruction the
    // object is no longer of it.
    EventHook(QObject *owner, QWidget *widget, QEvent::Type type, std::function<bool(QEvent *)> action)
        : QObject(widget)
        , m_owner(owner)
        , m_ownerType(owner->metaObject())
        , m_type(type)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == parent() && event->type() == m_type && m_owner
            && m_owner->metaObject()->inherits(m_ownerType) && m_action(event);
    }

private:
    QPointer<QObject> m_owner;
    const QMetaObject *m_ownerType;
    QEvent::Type m_type;
    std::function<bool(QEvent *)> m_action;
};

void onFocus(QObject *owner, QWidget *field, QEvent::Type type, std::function<void()> action, bool popupToo)
{
    new EventHook(owner, field, type, [action = std::move(action), popupToo](QEvent *event) {
        if (popupToo || static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            action();
        return false;
    });
}

} // namespace

void onClick(QObject *owner, QWidget *widget, std::function<void()> action)
{
    new EventHook(owner, widget, QEvent::MouseButtonPress, [action = std::move(action)](QEvent *) {
        action();
        return false;
    });
}

void onArrive(QObject *owner, QWidget *field, std::function<void()> action, bool popupToo)
{
    onFocus(owner, field, QEvent::FocusIn, std::move(action), popupToo);
}

void onDepart(QObject *owner, QWidget *field, std::function<void()> action, bool popupToo)
{
    onFocus(owner, field, QEvent::FocusOut, std::move(action), popupToo);
}

void onKeyDown(QObject *owner, QWidget *widget, std::function<bool(const QKeyEvent &)> action)
{
    new EventHook(owner, widget, QEvent::KeyPress,
                  [action = std::move(action)](QEvent *event) { return action(*static_cast<QKeyEvent *>(event)); });
}

} // namespace vetra::framework
