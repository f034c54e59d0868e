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

bool KeyPressHook::changesText(const QKeyEvent *e)
{
    const int k = e->key();
    return k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Help
        || (k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)
        || (k >= Qt::Key_F1 && k <= Qt::Key_F11)
        || (e->modifiers().testFlag(Qt::KeypadModifier)
            && (k == Qt::Key_Asterisk || k == Qt::Key_Plus || k == Qt::Key_Minus
                || k == Qt::Key_Period || k == Qt::Key_Slash));
}

bool KeyPressHook::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == parent())
        return m_handler(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

} // namespace vetra::registers
