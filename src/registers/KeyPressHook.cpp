/*
 * Routes each key press of one control to a handler through an event filter that the control owns
 * as its QObject parent.
 */
#include "registers/KeyPressHook.h"

#include <QKeyEvent>
#include <QWidget>

namespace vetra::registers {

KeyPressHook::KeyPressHook(QWidget *control, Handler handler)
    : QObject(control)
    , m_handler(std::move(handler))
{
    control->installEventFilter(this);
}

void KeyPressHook::install(QWidget *control, Handler handler)
{
    new KeyPressHook(control, std::move(handler));
}

bool KeyPressHook::eventFilter(QObject *watched, QEvent *event)
{
    // Any other event, or one on another watched object, goes to the default filter.
    if (event->type() == QEvent::KeyPress && watched == parent())
        return m_handler(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

} // namespace vetra::registers
