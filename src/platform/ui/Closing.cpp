/*
 * Recognises the controls and keys that close a window or drop typing without checking fields. It
 * does this by caption: captionOf() reads the text of a button or action, and
 * closesWithoutChecks() compares it with a fixed list. keyClosesWithoutChecks() walks a window's
 * visible, enabled widgets. It looks for such a button whose mnemonic or shortcut equals the key,
 * or for such an enabled action with that shortcut.
 */
#include "platform/ui/Closing.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

namespace vetra::ui {

QString captionOf(const QObject *trigger)
{
    QString text;
    // A tool button takes its caption from its default action, so a tool bar button matches
    // exactly as its action does.
    if (const auto *tool = qobject_cast<const QToolButton *>(trigger); tool && tool->defaultAction())
        trigger = tool->defaultAction();
    if (const auto *action = qobject_cast<const QAction *>(trigger))
        text = action->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(trigger))
        text = button->text();
    // Every '&' goes, so "&Sair" compares as "Sair". A trigger that is neither an action nor a
    // button gives an empty text, which matches no caption.
    return text.remove(QLatin1Char('&')).trimmed();
}

bool closesWithoutChecks(const QObject *trigger)
{
    const QString text = captionOf(trigger);
    static const QStringList captions{QStringLiteral("Cancelar"), QStringLiteral("Sair"), QStringLiteral("Fechar"),
                                      QStringLiteral("Finalizar")};
    return captions.contains(text, Qt::CaseInsensitive);
}

bool keyClosesWithoutChecks(const QWidget *window, const QKeyEvent *key)
{
    if (!window || key->key() == 0 || key->key() == Qt::Key_unknown)
        return false;
    // The keypad flag is dropped so that a key on the numeric keypad matches a shortcut defined
    // without it.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key->key())));
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // Prepended so the window's own actions are checked too, not only those of its children.
    widgets.prepend(const_cast<QWidget *>(window));
    for (const QWidget *w : std::as_const(widgets)) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled())
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && closesWithoutChecks(button)
            && (QKeySequence::mnemonic(button->text()) == pressed || button->shortcut() == pressed))
            return true;
        for (const QAction *a : w->actions()) {
            if (!a->isEnabled() || !closesWithoutChecks(a))
                continue;
            const QList<QKeySequence> shortcuts = a->shortcuts();
            if (shortcuts.contains(pressed))
                return true;
        }
    }
    return false;
}

} // namespace vetra::ui
