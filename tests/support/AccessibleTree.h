#pragma once
// The accessible tree of a window as assistive tools walk it: every interface from the window down
// through its children (widgets and their parts: cells, tabs, menu entries).

#include <QAccessible>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

namespace vetra::test {

// Every valid interface under root, root included, depth first, each once.
inline QList<QAccessibleInterface *> accessibleTree(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> all;
    QSet<QAccessibleInterface *> seen;
    QList<QAccessibleInterface *> pending{root};
    while (!pending.isEmpty()) {
        QAccessibleInterface *iface = pending.takeLast();
        if (!iface || !iface->isValid() || seen.contains(iface))
            continue;
        seen.insert(iface);
        all << iface;
        for (int i = iface->childCount() - 1; i >= 0; --i)
            pending << iface->child(i);
    }
    return all;
}

// The interfaces of window's tree that report the focus.
inline QList<QAccessibleInterface *> focusedInterfaces(QWidget *window)
{
    QList<QAccessibleInterface *> focused;
    for (QAccessibleInterface *iface : accessibleTree(QAccessible::queryAccessibleInterface(window))) {
        if (iface->state().focused)
            focused << iface;
    }
    return focused;
}

// An interface for a failure message: its object's name or class (its parent's for a part), its
// role and its name.
inline QString describe(const QAccessibleInterface *iface)
{
    if (!iface)
        return QStringLiteral("<none>");
    QString owner;
    const QAccessibleInterface *holder = iface;
    while (holder && !holder->object())
        holder = holder->parent();
    if (holder) {
        const QObject *o = holder->object();
        owner = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
        if (holder != iface)
            owner += QStringLiteral(" (part)");
    }
    return QStringLiteral("%1 role %2 \"%3\"").arg(owner).arg(int(iface->role())).arg(iface->text(QAccessible::Name));
}

inline QString describe(const QList<QAccessibleInterface *> &ifaces)
{
    QStringList all;
    for (const QAccessibleInterface *iface : ifaces)
        all << describe(iface);
    return all.join(QStringLiteral("; "));
}

} // namespace vetra::test
