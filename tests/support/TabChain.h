#pragma once
// The fields Tab reaches from a screen, in order: the focus chain as focusNextChild walks it
// (visible, enabled widgets of some size that take the focus by Tab; a widget that hands its
// focus to a proxy is reached as the proxy, once).

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vetra::test {

inline bool isTabReachable(const QWidget *w, const QWidget *screen)
{
    return w->isVisibleTo(screen) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
        && !w->size().isEmpty();
}

// The stops in chain order, beginning with the one after the screen itself (the chain is a ring).
inline QList<QWidget *> tabStops(QWidget *screen)
{
    QList<QWidget *> stops;
    for (QWidget *w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain()) {
        if (w->window() != screen || !w->isVisibleTo(screen) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // Tab stopping on a widget with a focus proxy lands on the proxy.
        QWidget *target = w;
        while (target->focusProxy())
            target = target->focusProxy();
        if (isTabReachable(target, screen) && !stops.contains(target))
            stops << target;
    }
    return stops;
}

// The same ring of stops, beginning with first where it is one of them.
inline QList<QWidget *> tabStopsFrom(QWidget *screen, QWidget *first)
{
    QList<QWidget *> stops = tabStops(screen);
    const qsizetype at = stops.indexOf(first);
    if (at > 0)
        stops = stops.mid(at) + stops.first(at);
    return stops;
}

// The object name of each widget, or its class where it has none.
inline QString widgetNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *w : widgets)
        names << (w->objectName().isEmpty() ? u'<' + QString::fromLatin1(w->metaObject()->className()) + u'>' : w->objectName());
    return names.join(QLatin1Char(' '));
}

// The named fields of tabStops(screen).
inline QString tabChain(QWidget *screen)
{
    QStringList names;
    for (const QWidget *w : tabStops(screen)) {
        if (!w->objectName().isEmpty())
            names << w->objectName();
    }
    return names.join(QLatin1Char(' '));
}

} // namespace vetra::test
