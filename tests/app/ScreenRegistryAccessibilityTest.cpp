// What assistive tools hear of every registered screen: each control that can take the focus
// tells a name of its own (its label, caption or the name its screen gave it), not just the title
// of the group it stands in, and only the object the focus is on reports it, wherever the focus
// is. Nothing here lists the screens: a new one is checked as soon as it is registered.

#include "RegisteredScreens.h"
#include "support/AccessibleTree.h"

#include "platform/ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QStackedWidget>

using vetra::test::describe;
using vetra::test::focusedInterfaces;
using vetra::test::forEachOpenedScreen;
using vetra::test::RegisteredScreens;

namespace {

QString objectLabel(const QWidget *w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? u'<' + cls + u'>' : w->objectName() + QStringLiteral(" (") + cls + u')';
}

// Shown with its window, or standing on a page of a stack that shows another page now.
bool onAShownOrHiddenPage(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        if (p->isHidden() && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return false;
    }
    return true;
}

// The controls of window that take the focus: a widget that hands it to a proxy is the proxy,
// an item view's editors are its own, hidden controls (but those on a page behind another) are
// no control a user meets.
QList<QWidget *> focusableControls(QWidget *window)
{
    QList<QWidget *> controls;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w->window() != window || w->focusPolicy() == Qt::NoFocus || w->focusProxy()
            || !onAShownOrHiddenPage(w, window))
            continue;
        bool inView = false;
        for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inView = inView || qobject_cast<const QAbstractItemView *>(p);
        if (!inView)
            controls << w;
    }
    return controls;
}

// The title of the nearest group box that holds w, mnemonic marks out.
QString groupTitleOf(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(p))
            return QString(group->title()).remove(QLatin1Char('&'));
    }
    return {};
}

TEST_F(RegisteredScreens, EveryControlTellsANameOfItsOwn)
{
    forEachOpenedScreen([](const QString &screenClass, QWidget *shown) {
        QStringList unnamed;
        QStringList namedByGroup;
        for (QWidget *w : focusableControls(shown)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
            if (name.isEmpty())
                unnamed << objectLabel(w);
            else if (name == groupTitleOf(w).trimmed())
                namedByGroup << objectLabel(w) + QStringLiteral(" \"") + name + u'"';
        }
        EXPECT_TRUE(unnamed.isEmpty()) << screenClass.toStdString() << ": unnamed " << unnamed.join(u", ").toStdString();
        EXPECT_TRUE(namedByGroup.isEmpty()) << screenClass.toStdString() << ": named after their group "
                                            << namedByGroup.join(u", ").toStdString();
    });
}

TEST_F(RegisteredScreens, OnlyTheObjectTheFocusIsOnReportsIt)
{
    forEachOpenedScreen([](const QString &screenClass, QWidget *shown) {
        const auto check = [&](const char *when) {
            const QList<QAccessibleInterface *> focused = focusedInterfaces(shown);
            // A screen that opens with no control able to take the focus has none to report.
            const QWidget *holder = QApplication::focusWidget();
            const qsizetype expected = holder && holder->window() == shown ? 1 : 0;
            EXPECT_EQ(focused.size(), expected) << screenClass.toStdString() << ", " << when << " on "
                                         << (QApplication::focusWidget() ? objectLabel(QApplication::focusWidget()).toStdString()
                                                                          : std::string("nothing"))
                                         << ": " << describe(focused).toStdString();
        };
        check("as it opens, focus");
        // Through every control and back to the first, so that a grid or page control left
        // behind is seen too. Moved as a popup would move it, so that no leaving check runs.
        QList<QWidget *> stops;
        for (QWidget *w : focusableControls(shown)) {
            if (w->isVisible() && w->isEnabled())
                stops << w;
        }
        if (!stops.isEmpty())
            stops << stops.first();
        for (QWidget *w : std::as_const(stops)) {
            if (!w->isVisible() || !w->isEnabled() || shown != QApplication::activeModalWidget())
                continue; // what a move before did to the screen
            w->setFocus(Qt::PopupFocusReason);
            if (QApplication::focusWidget() == w)
                check("focus");
        }
    });
}

} // namespace
