#include "support/Keyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace vetra::test {

namespace {

// Where the window system delivers what is typed now: the open popup, which has the keyboard
// while it is up, or else the window that has the focus.
QWindow *keyboardWindow(QWidget *field)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    QWidget *top = field ? field->window() : QApplication::activeWindow();
    return top ? top->windowHandle() : QGuiApplication::focusWindow();
}

bool holdsFocus(QWidget *field)
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    // The owner of an inner edit, or a proxy's owner, holds it through that child.
    return focus == field || field->isAncestorOf(focus) || focus->focusProxy() == field
        || field->focusProxy() == focus;
}

// What Tab makes of the widget it reaches: an edit (an editable list's, a number box's) takes a new
// text whole, a date or time picker starts at its first section.
void asTabLeavesIt(QWidget *focused)
{
    QWidget *owner = focused ? focused->parentWidget() : nullptr;
    if (qobject_cast<QLineEdit *>(focused) && (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner)))
        focused = owner;
    if (auto *picker = qobject_cast<QDateTimeEdit *>(focused)) {
        if (picker->sectionCount() > 0) {
            picker->setCurrentSectionIndex(0);
            picker->setSelectedSection(picker->sectionAt(0));
        }
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(focused)) {
        spin->selectAll();
    } else if (auto *list = qobject_cast<QComboBox *>(focused)) {
        if (list->isEditable() && list->lineEdit())
            list->lineEdit()->selectAll();
    } else if (auto *edit = qobject_cast<QLineEdit *>(focused)) {
        edit->selectAll();
    }
}

// Puts the focus on field in an active window, as the user would before typing into it.
bool reach(QWidget *field)
{
    if (!field) {
        ADD_FAILURE() << "no field to type into";
        return false;
    }
    if (QApplication::activePopupWidget())
        return true;
    QWidget *top = field->window();
    if (!top->isActiveWindow()) {
        top->activateWindow();
        // Not qWaitForWindowActive: it takes a dialog over the active window for active already.
        if (!QTest::qWaitFor([top] { return top->isActiveWindow(); })) {
            ADD_FAILURE() << "the window of " << field->objectName().toStdString() << " did not become active";
            return false;
        }
    }
    if (!holdsFocus(field)) {
        // The program's focus, then what Tab would make of the field: the program selects nothing
        // when it gives a field the focus.
        field->setFocus(Qt::OtherFocusReason);
        if (holdsFocus(field))
            asTabLeavesIt(QApplication::focusWidget());
    }
    if (!holdsFocus(field)) {
        ADD_FAILURE() << field->objectName().toStdString() << " cannot take the focus";
        return false;
    }
    return true;
}

QWindow *windowOrFail(QWidget *field)
{
    QWindow *window = keyboardWindow(field);
    if (!window)
        ADD_FAILURE() << "no window has the keyboard";
    return window;
}

// The key a character is typed with: Qt's key codes of Latin-1 letters are their upper-case codes.
Qt::Key keyOf(QChar c)
{
    if (c.unicode() < 0x80)
        return QTest::asciiToKey(char(c.unicode()));
    const QChar upper = c.toUpper();
    return upper.unicode() <= 0xff ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
}

void typeInto(QWindow *window, const QString &text)
{
    for (QChar c : text) {
        if (!window)
            return;
        const QPointer<QWindow> alive(window);
        QTest::sendKeyEvent(QTest::Click, window, keyOf(c), QString(c), Qt::NoModifier);
        if (!alive)
            return;
        // A key may have opened or closed a window: the next goes where the keyboard is then.
        window = keyboardWindow(QApplication::focusWidget());
    }
}

// Remembers the last key press a window received, and checks that the press a picker receives is
// that one, forwarded by the window.
class KeyPathGuard : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (watched->isWindowType()) {
            m_fromWindow = event;
            return false;
        }
        // The picker's inner edit too: a key sent to it skips the picker as well as the window.
        const bool picker = qobject_cast<QDateTimeEdit *>(watched)
            || (watched->parent() && qobject_cast<QDateTimeEdit *>(watched->parent()));
        if (event != m_fromWindow && picker) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            ADD_FAILURE() << "a key (" << key->key() << " \"" << key->text().toStdString() << "\") was sent straight to "
                          << watched->objectName().toStdString()
                          << ", skipping its window: type it with vetra::test::press or type";
        }
        return false;
    }

private:
    const QEvent *m_fromWindow = nullptr;
};

} // namespace

void requireKeysThroughTheWindow()
{
    static QPointer<KeyPathGuard> guard;
    if (!guard) {
        guard = new KeyPathGuard;
        guard->setParent(qApp);
        qApp->installEventFilter(guard);
    }
}

void press(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    if (reach(field))
        press(key, modifiers);
}

void type(QWidget *field, const QString &text)
{
    if (!text.isEmpty() && reach(field))
        type(text);
}

void press(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWindow *window = windowOrFail(QApplication::focusWidget()))
        QTest::keyClick(window, Qt::Key(key), modifiers);
}

void type(const QString &text)
{
    typeInto(windowOrFail(QApplication::focusWidget()), text);
}

void click(QWidget *w, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!w) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    QWidget *top = w->window();
    QWindow *window = top->windowHandle();
    if (!window) {
        ADD_FAILURE() << w->objectName().toStdString() << " is not shown";
        return;
    }
    const QPoint at = pos.isNull() ? w->rect().center() : pos;
    QTest::mouseClick(window, button, modifiers, w->mapTo(top, at));
}

} // namespace vetra::test
