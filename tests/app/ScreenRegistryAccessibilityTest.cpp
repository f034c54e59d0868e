// What assistive tools hear of every registered screen: each control that can take the focus, and
// each tool-bar button, tells a name of its own (its label, caption or the name its screen gave
// it): not just the title of the group it stands in, not a connective or separator, not the name
// of another control of its kind beside it; an editable list's text is named as the list; a
// control is labelled only by labels that have a name, never by a group box; a blank masked date
// reads empty; and only the object the focus is on reports it, wherever the focus is. Nothing here
// lists the screens: a new one is checked as soon as it is registered.

#include "RegisteredScreens.h"
#include "support/AccessibleTree.h"

#include "framework/MasterDetailScreen.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DatasetActions.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <tuple>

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

// What a user meets: the controls that take the focus and the buttons of the tool bars (which
// Qt keeps out of the Tab ring), those on the tool bars shown, with the button that shows the
// ones a narrow window leaves out.
QList<QWidget *> controlsMet(QWidget *window)
{
    QList<QWidget *> controls = focusableControls(window);
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (bar->window() != window || bar->isHidden())
            continue;
        for (QAction *a : bar->actions()) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            if (button && a->isVisible() && !controls.contains(button))
                controls << button;
        }
        if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly))
            controls << more;
    }
    return controls;
}

// A page of a stack that shows one of its pages at a time (not a page control's): one control
// shown in turns as several (a list as icons or as details).
bool isAlternative(const QWidget *w)
{
    const auto *stack = qobject_cast<const QStackedWidget *>(w->parentWidget());
    return stack && !qobject_cast<const QTabWidget *>(stack->parentWidget());
}

QString nameOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// A name that says nothing of its control: no letter or digit ("//", ":"), or a word that only
// joins two others ("a" between the two ends of a period).
bool saysNothing(const QString &name)
{
    QString words;
    for (QChar c : name) {
        if (c.isLetterOrNumber() || c.isSpace())
            words += c;
    }
    words = words.simplified().toLower();
    static const QStringList connectives{QStringLiteral("a"), QStringLiteral("à"), QStringLiteral("ao"),
                                         QStringLiteral("e"), QStringLiteral("de"), QStringLiteral("até"),
                                         QStringLiteral("ou"), QStringLiteral("x")};
    return words.isEmpty() || connectives.contains(words);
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
        QStringList meaningless;
        // Controls of one kind side by side (one parent) with one name: a reader cannot tell them apart.
        std::map<std::tuple<const QWidget *, int, QString>, QStringList> alike;
        QStringList textsUnlikeTheirList;
        for (QWidget *w : controlsMet(shown)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            const QString name = nameOf(w);
            const QString seen = objectLabel(w) + QStringLiteral(" \"") + name + u'"';
            if (name.isEmpty())
                unnamed << objectLabel(w);
            else if (name == groupTitleOf(w).trimmed())
                namedByGroup << seen;
            else if (saysNothing(name))
                meaningless << seen;
            if (!name.isEmpty() && iface && !isAlternative(w))
                alike[{w->parentWidget(), int(iface->role()), name}] << objectLabel(w);
            // The focus of an editable list is told on its text: the text is the list's field.
            if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit()) {
                const QString textName = nameOf(combo->lineEdit());
                if (textName != name)
                    textsUnlikeTheirList << seen + QStringLiteral(", its text \"") + textName + u'"';
            }
        }
        QStringList sameName;
        for (const auto &[key, controls] : alike) {
            if (controls.size() > 1)
                sameName << controls.join(u" and ") + QStringLiteral(" \"") + std::get<2>(key) + u'"';
        }
        EXPECT_TRUE(unnamed.isEmpty()) << screenClass.toStdString() << ": unnamed " << unnamed.join(u", ").toStdString();
        EXPECT_TRUE(namedByGroup.isEmpty()) << screenClass.toStdString() << ": named after their group "
                                            << namedByGroup.join(u", ").toStdString();
        EXPECT_TRUE(meaningless.isEmpty()) << screenClass.toStdString() << ": named by a word that says nothing "
                                           << meaningless.join(u", ").toStdString();
        EXPECT_TRUE(sameName.isEmpty()) << screenClass.toStdString() << ": one name for controls of a kind "
                                        << sameName.join(u"; ").toStdString();
        EXPECT_TRUE(textsUnlikeTheirList.isEmpty()) << screenClass.toStdString() << ": editable lists whose text "
                                                    << "is named otherwise " << textsUnlikeTheirList.join(u", ").toStdString();
    });
}

// A reader names a control after what labels it: a label with a name, never a group box (the
// group is the control's context, told as such) nor an object with no name.
TEST_F(RegisteredScreens, EveryControlIsLabelledOnlyByNamedLabels)
{
    forEachOpenedScreen([](const QString &screenClass, QWidget *shown) {
        QStringList wrong;
        for (QWidget *w : controlsMet(shown)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!iface)
                continue;
            for (const auto &[label, relation] : iface->relations(QAccessible::Label)) {
                Q_UNUSED(relation);
                if (!label || !label->isValid())
                    wrong << objectLabel(w) + QStringLiteral(" by nothing");
                else if (qobject_cast<const QGroupBox *>(label->object()))
                    wrong << objectLabel(w) + QStringLiteral(" by its group box");
                else if (label->text(QAccessible::Name).trimmed().isEmpty())
                    wrong << objectLabel(w) + QStringLiteral(" by an unnamed ") + describe(label);
            }
        }
        EXPECT_TRUE(wrong.isEmpty()) << screenClass.toStdString() << ": labelled " << wrong.join(u", ").toStdString();
    });
}

// A masked edit (a date "__/__/____") that holds no digit reads empty, while a record is typed
// too, when screens put their masks on; in the field, as a reader reads it when it comes there.
TEST_F(RegisteredScreens, ABlankMaskedFieldReadsEmpty)
{
    forEachOpenedScreen([](const QString &screenClass, QWidget *shown) {
        // A new record, where the screen has one to add: the fields are blank and editable.
        using Action = vetra::ui::DatasetActions::Action;
        auto *screen = qobject_cast<vetra::framework::MasterDetailScreen *>(shown);
        const auto run = [screen](Action which) {
            QAction *action = screen ? screen->datasetActions().action(which) : nullptr;
            if (!action || !action->isEnabled())
                return;
            vetra::test::ModalWatch answer([](QWidget *box) {
                if (auto *dialog = qobject_cast<QDialog *>(box))
                    dialog->reject();
            });
            action->trigger();
        };
        run(Action::New);
        QStringList heard;
        for (QWidget *w : focusableControls(shown)) {
            auto *edit = qobject_cast<QLineEdit *>(w);
            if (!edit || !edit->isVisible() || !edit->isEnabled() || shown != QApplication::activeModalWidget())
                continue;
            edit->setFocus(Qt::PopupFocusReason);
            const QString text = edit->text();
            if (edit->inputMask().isEmpty()
                || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
            const QString value = iface ? iface->text(QAccessible::Value) : QString();
            QAccessibleTextInterface *textFace = iface ? iface->textInterface() : nullptr;
            const QString read = textFace ? textFace->text(0, textFace->characterCount()) : QString();
            if (!value.isEmpty() || !read.isEmpty())
                heard << objectLabel(edit) + QStringLiteral(" \"") + value + QStringLiteral("\" / \"") + read + u'"';
        }
        EXPECT_TRUE(heard.isEmpty()) << screenClass.toStdString() << ": blank masked fields read "
                                     << heard.join(u", ").toStdString();
        if (shown == QApplication::activeModalWidget())
            run(Action::Cancel); // closed with nothing pending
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
