#include "platform/ui/ToolBarMnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QToolBar>
#include <QWidgetAction>

namespace vetra::ui {

namespace {

// A tool bar's captions answer Alt+letter, as on the old forms: each action of a tool bar of the
// window whose text marks a mnemonic ("&Gravar") gets that Alt+letter as one more shortcut of the
// window, unless another control of the window answers it already (a label's buddy, a button, a
// group box, a tab, a menu bar's heading, another action's key) or an earlier action of the tool
// bars took it. A disabled action's key is no shortcut of Qt's: it reaches the focused field, which
// takes nothing from it (AltKeys.h). The key follows the action's text when the screen changes it.
class ToolBarMnemonics : public QObject
{
public:
    static void give(QWidget *window)
    {
        QList<QAction *> actions;
        const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
        for (const QToolBar *bar : bars) {
            if (bar->window() != window)
                continue;
            for (QAction *a : bar->actions()) {
                if (!a->isSeparator() && !qobject_cast<QWidgetAction *>(a) && !actions.contains(a))
                    actions << a;
            }
        }
        for (QAction *a : std::as_const(actions)) {
            if (a->property(keyProperty).isValid())
                continue; // given already (an action on two bars, or a screen shown again)
            follow(a, window);
            connect(a, &QAction::changed, a, [a, w = QPointer<QWidget>(window)] {
                if (w)
                    follow(a, w);
            });
        }
    }

private:
    static constexpr const char *keyProperty = "vetraToolBarMnemonic";

    static void follow(QAction *action, QWidget *window)
    {
        static bool busy = false; // setting the shortcuts changes the action again
        if (busy)
            return;
        const QScopedValueRollback<bool> guard(busy, true);
        const QKeySequence given = action->property(keyProperty).value<QKeySequence>();
        QList<QKeySequence> keys = action->shortcuts();
        if (!given.isEmpty())
            keys.removeAll(given);
        QKeySequence wanted = QKeySequence::mnemonic(action->text());
        if (action->shortcutContext() != Qt::WindowShortcut || keys.contains(wanted)
            || answeredElsewhere(window, wanted, action))
            wanted = QKeySequence();
        action->setProperty(keyProperty, QVariant::fromValue(wanted));
        if (!wanted.isEmpty())
            keys << wanted;
        if (keys != action->shortcuts())
            action->setShortcuts(keys);
    }

    // Whether a control of window other than action answers key (an Alt+letter).
    static bool answeredElsewhere(QWidget *window, const QKeySequence &key, const QAction *action)
    {
        if (key.isEmpty())
            return false;
        const auto marks = [&key](const QString &text) { return QKeySequence::mnemonic(text) == key; };
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (const QWidget *w : std::as_const(widgets)) {
            if (w->window() != window)
                continue;
            if (const auto *label = qobject_cast<const QLabel *>(w); label && label->buddy() && marks(label->text()))
                return true;
            if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
                // A tool bar's button speaks for its action.
                const bool ofToolBar = qobject_cast<const QToolBar *>(w->parentWidget()) != nullptr;
                if (!ofToolBar && marks(button->text()))
                    return true;
            }
            if (const auto *group = qobject_cast<const QGroupBox *>(w); group && marks(group->title()))
                return true;
            if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (marks(tabs->tabText(i)))
                        return true;
                }
            }
            const bool menuBar = qobject_cast<const QMenuBar *>(w) != nullptr;
            for (const QAction *a : w->actions()) {
                if (a == action)
                    continue;
                if (menuBar && marks(a->text()))
                    return true;
                if (a->shortcuts().contains(key))
                    return true;
            }
        }
        return false;
    }
};

} // namespace

void giveToolBarMnemonics(QWidget *window)
{
    ToolBarMnemonics::give(window);
}

} // namespace vetra::ui
