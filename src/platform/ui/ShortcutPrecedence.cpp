#include "platform/ui/ShortcutPrecedence.h"

#include "platform/ui/Screen.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace vetra::ui {

namespace {

// A screen's action shortcuts come before the focused field's own keys, as on the old forms: an
// edit, a list or a grid claims Ctrl+Left, Ctrl+A, Ctrl+Del ... for itself through the shortcut
// override, so a key that an action of the field's screen would take is declined there and the
// action runs. Only what Qt itself would run counts: an enabled, visible action with a window or
// application shortcut on a shown, enabled widget of the screen, the screen being the active
// window. Any other key, and every key of other windows (message boxes, popups), stays the field's.
class ShortcutPrecedence : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        static QPointer<ShortcutPrecedence> filter;
        if (!filter) {
            filter = new ShortcutPrecedence(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto *screen = qobject_cast<Screen *>(static_cast<QWidget *>(watched)->window());
        auto *key = static_cast<QKeyEvent *>(event);
        if (!screen || !screen->isActiveWindow() || !claimed(screen, key))
            return false;
        // The override travels up to the window; every widget on the way is declined the same.
        key->ignore();
        return true;
    }

private:
    static bool claimed(Screen *screen, const QKeyEvent *key)
    {
        if (key->key() == 0 || key->key() == Qt::Key_unknown)
            return false;
        const QKeySequence pressed(key->keyCombination());
        const QKeySequence plain(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        QList<QWidget *> widgets = screen->findChildren<QWidget *>();
        widgets.prepend(screen);
        for (const QWidget *w : std::as_const(widgets)) {
            if (w->window() != screen || !w->isVisible() || !w->isEnabled())
                continue;
            const QList<QAction *> actions = w->actions();
            for (const QAction *a : actions) {
                const Qt::ShortcutContext context = a->shortcutContext();
                if (!a->isEnabled() || !a->isVisible()
                    || (context != Qt::WindowShortcut && context != Qt::ApplicationShortcut))
                    continue;
                const QList<QKeySequence> shortcuts = a->shortcuts();
                for (const QKeySequence &s : shortcuts) {
                    if (!s.isEmpty() && (s == pressed || s == plain))
                        return true;
                }
            }
        }
        return false;
    }
};

} // namespace

void installShortcutPrecedence()
{
    ShortcutPrecedence::install();
}

} // namespace vetra::ui
