#include "platform/ui/FieldHooks.h"

#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/OtherWindows.h"
#include "platform/ui/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <utility>

namespace vetra::ui {

FieldHooks::FieldHooks(QObject *owner)
    : QObject(owner)
{
}

FieldHooks &FieldHooks::of(QObject *owner)
{
    if (auto *hooks = owner->findChild<FieldHooks *>(QString(), Qt::FindDirectChildrenOnly))
        return *hooks;
    return *new FieldHooks(owner);
}

FieldHooks::Field &FieldHooks::fieldOf(QWidget *field)
{
    auto it = m_fields.find(field);
    if (it == m_fields.end()) {
        it = m_fields.insert(field, Field{});
        it->type = field->metaObject();
        field->installEventFilter(this);
        // A later widget may be built at the same address.
        connect(field, &QObject::destroyed, this, [this, field] {
            m_fields.remove(field);
            m_sentBack.remove(field);
        });
    }
    return *it;
}

void FieldHooks::clear()
{
    m_fields.clear();
}

void FieldHooks::onEnter(QWidget *field, std::function<void()> action)
{
    // The focus moves see the key before the field's own filters do.
    FocusNavigator::setMovesFocus(field, false);
    fieldOf(field).enter = declared(std::move(action));
}

void FieldHooks::onEnterCheck(QWidget *field, std::function<bool()> check)
{
    FocusNavigator::setMovesFocus(field, false);
    fieldOf(field).enterCheck = declared(std::move(check));
}

void FieldHooks::onKey(QWidget *field, Qt::Key key, std::function<void()> action)
{
    fieldOf(field).keys.insert(key, declared(std::move(action)));
}

void FieldHooks::onKeyPress(QWidget *field, std::function<bool(const QKeyEvent *)> handler)
{
    fieldOf(field).press = declared(std::move(handler));
}

void FieldHooks::onLeave(QWidget *field, std::function<bool()> check, const QList<QWidget *> &notTowards)
{
    Field &f = fieldOf(field);
    f.leave = declared(std::move(check));
    f.notTowards.clear();
    for (QWidget *w : notTowards)
        f.notTowards << QPointer<QWidget>(w);
}

void FieldHooks::onKeyReleased(QWidget *field, std::function<void(const QKeyEvent *)> watch)
{
    fieldOf(field).released = declared(std::move(watch));
}

void FieldHooks::onFocusIn(QWidget *field, std::function<void()> watch, FocusChange seen)
{
    Field &f = fieldOf(field);
    f.focusIn = declared(std::move(watch));
    f.seenIn = seen;
}

void FieldHooks::onFocusOut(QWidget *field, std::function<void()> watch, FocusChange seen)
{
    Field &f = fieldOf(field);
    f.focusOut = declared(std::move(watch));
    f.seenOut = seen;
}

bool FieldHooks::sees(FocusChange seen, const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    switch (seen) {
    case FocusChange::Any:
        return true;
    case FocusChange::NotOwnPopup:
        return reason != Qt::PopupFocusReason;
    case FocusChange::WithinWindow:
        return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    }
    return true;
}

void FieldHooks::onAnyKey(QWidget *field, std::function<void()> action)
{
    FocusNavigator::setMovesFocus(field, false);
    fieldOf(field).anyKey = declared(std::move(action));
}

void FieldHooks::onClick(QWidget *widget, std::function<void()> action)
{
    fieldOf(widget).click = declared(std::move(action));
}

void FieldHooks::onFirstShown(QWidget *widget, std::function<void()> action)
{
    fieldOf(widget).shown = declared(std::move(action));
}

bool FieldHooks::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusOut && type != QEvent::FocusIn && type != QEvent::KeyRelease
        && type != QEvent::MouseButtonPress && type != QEvent::Show)
        return false;
    const auto it = m_fields.find(watched);
    // A field being destroyed is no longer of its own class; its last focus-out is no leaving.
    if (it == m_fields.end() || watched->metaObject() != it->type)
        return false;
    auto *field = static_cast<QWidget *>(watched);
    // While a field is left for an action, a box coming up and going tells it of focus changes
    // that are none of its own: it has not left yet.
    const bool forAction = s_action && s_action->field == watched;
    if (forAction && (type == QEvent::FocusIn || (type == QEvent::FocusOut && event != s_action->event)))
        return false;
    if (type == QEvent::Show) {
        // A window the desktop shows again (after minimising) is no first showing.
        if (!live(it->shown) || event->spontaneous())
            return false;
        const std::function<void()> shown = std::exchange(it->shown.run, nullptr);
        shown();
        return false;
    }
    if (type == QEvent::MouseButtonPress || (type == QEvent::KeyPress && touches(static_cast<QKeyEvent *>(event))))
        m_sentBack.remove(watched);
    // A copy: the handler may declare or drop fields.
    const Field f = *it;
    switch (type) {
    case QEvent::KeyPress:
        return keyPress(field, f, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        if (live(f.released))
            f.released.run(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
        if (live(f.click))
            f.click.run();
        break;
    case QEvent::FocusIn:
        if (live(f.focusIn) && sees(f.seenIn, event))
            f.focusIn.run();
        break;
    default: {
        // A screen closing checks none of its fields, its closing question coming up included.
        if (const auto *screen = qobject_cast<const Screen *>(field->window()); screen && screen->m_closing)
            return false;
        s_refusedTowards = nullptr;
        const auto *focusOut = static_cast<QFocusEvent *>(event);
        const QPointer<QWidget> from(field);
        const QPointer<QWidget> towards(forAction ? s_action->towards.data() : field->window()->focusWidget());
        // A popup coming up tells the field it loses the focus while it still has it.
        const bool hadFocus = field->hasFocus();
        const bool wasSentBack = m_sentBack.contains(field);
        const quint64 refusals = s_refusals;
        const quint64 notices = MessageService::noticesSent();
        const quint64 questions = MessageService::questionsSent();
        const OtherWindows windows;
        if (live(f.focusOut) && sees(f.seenOut, event))
            f.focusOut.run();
        left(field, f, focusOut);
        // Told something, and nothing asked (an answer takes the user on) nor opened.
        const bool told = from && MessageService::noticesSent() != notices
                          && MessageService::questionsSent() == questions && !windows.came;
        if (told && forAction) {
            // The focus never went: told about the field, the action waits, unless the field is
            // left again untouched, as Tab then goes on.
            if (!m_sentBack.remove(field)) {
                m_sentBack.insert(field);
                ++s_refusals;
            }
        } else if (told) {
            backAfterMessage(from, towards, focusOut->reason());
        }
        // A check that failed, or told the field something for the first time, with the focus back
        // in it: the control the focus was going to is refused, and a press that gave that control
        // the focus goes no further. Left again untouched, the field lets the user go on.
        // (A box that just closed may leave the window to be made active again: its focus counts.)
        if (!forAction && from && !hadFocus && from->window()->focusWidget() == from && towards && towards != from
            && (s_refusals != refusals || (told && !wasSentBack)))
            s_refusedTowards = towards;
        // The focus came back while the field was being told it went: it has the focus, and the
        // focus-out would only undo what taking it back selected.
        if (from && !hadFocus && from->hasFocus())
            return true;
        break;
    }
    }
    return false;
}

bool FieldHooks::touches(const QKeyEvent *key)
{
    // The keys that move the focus on, or that are only modifiers, change nothing in the field.
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        return true;
    }
}

void FieldHooks::backAfterMessage(QWidget *field, QWidget *towards, Qt::FocusReason reason)
{
    // A notice shown as the user left a field is about that field: the focus goes back there,
    // unless the check sent it somewhere itself. A focus the program moved (a check naming
    // another field) stays where it was sent; a box or popup coming up is no leaving.
    if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
         && reason != Qt::ShortcutFocusReason)
        || !towards || towards == field)
        return;
    QWidget *window = field->window();
    if (!window->isVisible() || !field->isVisible() || !field->isEnabled())
        return;
    // Left again as it was: the user goes on whatever the field says.
    if (m_sentBack.remove(field))
        return;
    // The check gave the focus back itself: the field was sent back all the same.
    if (window->focusWidget() == field) {
        m_sentBack.insert(field);
        giveBackForRetype(field);
        return;
    }
    if (window->focusWidget() != towards)
        return;
    m_sentBack.insert(field);
    s_refusedTowards = towards;
    // The control the focus was going to is not left: nobody went there.
    const QScopedValueRollback<bool> busy(leaving(field), true);
    giveBackForRetype(field);
}

bool FieldHooks::keyPress(QWidget *field, const Field &f, const QKeyEvent *key)
{
    if (live(f.press) && f.press.run(key))
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (live(f.anyKey)) {
        f.anyKey.run();
        return true;
    }
    if (Screen::isEnter(key)) {
        if (live(f.enter)) {
            f.enter.run();
            return true;
        }
        if (live(f.enterCheck)) {
            const QPointer<QWidget> from(field);
            if (f.enterCheck.run() && from && from->hasFocus()) {
                if (auto *screen = qobject_cast<Screen *>(from->window()))
                    screen->focusNextPrevChild(true);
            }
            return true;
        }
    }
    if (const auto action = f.keys.constFind(key->key()); action != f.keys.constEnd() && live(*action)) {
        action->run();
        return true;
    }
    return false;
}

bool &FieldHooks::leaving(QWidget *field)
{
    // One leaving check at a time in a window, whoever declared it.
    static bool outsideScreens = false;
    auto *screen = qobject_cast<Screen *>(field->window());
    return screen ? screen->m_leaving : outsideScreens;
}

bool FieldHooks::leaveFor(QWidget *field, QWidget *towards)
{
    if (!field || !towards || field == towards || !field->hasFocus())
        return true;
    const QList<FieldHooks *> all = field->window()->findChildren<FieldHooks *>();
    for (const FieldHooks *hooks : all) {
        const auto it = hooks->m_fields.constFind(field);
        if (it == hooks->m_fields.constEnd())
            continue;
        for (const QPointer<QWidget> &skip : it->notTowards) {
            if (skip && skip == towards)
                return true;
        }
    }
    // The field is told it loses the focus to towards, and everything that watches it sees the
    // leaving as Tab's; the focus itself stays, so nothing else sees a control come and go (a page
    // that saves when the focus comes back into it, a list refilled as its field is entered).
    const QPointer<QWidget> from(field);
    const quint64 refusals = s_refusals;
    const KeptCaret caret(field);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    ActionLeave leave{from, towards, &out};
    bool stayed = false;
    {
        const QScopedValueRollback<ActionLeave *> current(s_action, &leave);
        QCoreApplication::sendEvent(field, &out);
        if (from && from->hasFocus()) {
            // Back as from a popup: the field's own state comes back and nothing is selected.
            QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
            QCoreApplication::sendEvent(from, &in);
            stayed = from && from->hasFocus();
        }
    }
    if (s_refusals == refusals) {
        // The user is still in the field: its caret and selection are as the user left them.
        if (stayed)
            caret.putBack();
        return true;
    }
    // A box that told it may leave the window to be made active again: its focus counts.
    if (from && (from->hasFocus() || from->window()->focusWidget() == from))
        giveBackForRetype(from);
    return false;
}

QList<QWidget *> FieldHooks::leaveChecked(const QWidget *window)
{
    QSet<const QObject *> checked;
    for (const FieldHooks *hooks : window->findChildren<FieldHooks *>()) {
        for (auto it = hooks->m_fields.cbegin(); it != hooks->m_fields.cend(); ++it) {
            if (hooks->live(it->leave) && it.key()->metaObject() == it->type)
                checked.insert(it.key());
        }
    }
    // In the order the window made them.
    QList<QWidget *> fields;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() == window && checked.contains(w))
            fields << w;
    }
    return fields;
}

void FieldHooks::sendBack(QWidget *field)
{
    ++s_refusals;
    // The window's own: the box that told the error may leave no window active yet, and a shortcut
    // that moved the focus to its button must still find that button refused.
    s_refusedTowards = field && field->window()->focusWidget() ? field->window()->focusWidget() : QApplication::focusWidget();
    if (!field || !field->isVisible() || !field->isEnabled() || !field->window()->isVisible())
        return;
    const QScopedValueRollback<bool> busy(leaving(field), true);
    giveBackForRetype(field);
}

void FieldHooks::left(QWidget *field, const Field &f, const QFocusEvent *event)
{
    if (!live(f.leave) || leaving(field) || !field->isEnabled())
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // The control taking the focus has it already; only a control of its window is left for.
    QWidget *next = s_action && s_action->field == field ? s_action->towards.data() : QApplication::focusWidget();
    if (!next || next->window() != field->window())
        return;
    for (const QPointer<QWidget> &skip : f.notTowards) {
        if (skip && skip == next)
            return;
    }
    const QScopedValueRollback<bool> busy(leaving(field), true);
    const QPointer<QWidget> from(field);
    if (f.leave.run())
        return;
    ++s_refusals;
    s_refusedTowards = next;
    if (from && from->isEnabled() && from->isVisible())
        giveBackForRetype(from);
}

} // namespace vetra::ui
