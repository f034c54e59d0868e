#pragma once
// The fields Tab reaches from a screen, in order: the focus chain as focusNextChild walks it.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace vetra::test {

inline QString tabChain(QWidget *screen)
{
    QStringList names;
    for (QWidget *w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(screen) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            names << w->objectName();
    }
    return names.join(QLatin1Char(' '));
}

} // namespace vetra::test
