#pragma once
// The base of every work screen: a modal dialog built in code.

#include "platform/ui/FieldHooks.h"
#include "platform/ui/FocusNavigator.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSize>

#include <exception>
#include <functional>

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class QStatusBar;

namespace vetra::ui {

// Gives field the focus back after a message about it, for a retype (giveBackForRetype): the page
// holding it comes to the front first (the focus cannot reach a field on a page behind another).
// A screen's own setFocus() selects nothing.
void focusField(QWidget *field);

// Keys, as on the old forms: Enter never presses a button that lacks the focus (buttons
// made here do not auto-default and Enter that no field used is dropped); Enter on a
// focused push button clicks it; Esc clicks the cancel button when the screen names one
// and otherwise does nothing, so a screen closes only through its own handlers.
//
// Per field, a screen declares what a key does there and what is checked when the field is
// left (onEnter, onEnterCheck, onKey, onLeave), what watches its keys and focus and what a press
// of the mouse on it does; a part inside the screen declares the same through FieldHooks::of().
// Keys with Ctrl, Alt or Meta are none of these, as for the focus moves.
//
// The screen's action shortcuts come before its fields' own keys: Ctrl+Left or Ctrl+A that an
// enabled action of the screen holds runs the action even in an edit, a list or a grid, which
// would otherwise keep it; keys no enabled action holds stay the field's.
//
// An action started by a control that takes no focus (a tool bar's button, a button made to take
// none) or by a shortcut first leaves the field being typed in as Tab would leave it
// (FieldHooks::leaveFor), as a click on a button that takes the focus does: what is worked out on
// leaving is current when the action reads it, and a leaving that refuses stops the action. Those
// that leave without checks (those captioned Cancelar, Sair, Fechar or Finalizar, see Closing.h) run
// as they are. A push button's Alt+letter is such a shortcut: it clicks the button without taking
// the focus, so an action that ends in a box about no field leaves the focus in the field.
//
// A tool bar's caption answers Alt+letter as a button's does: from the first showing on, each action
// of the screen's tool bars whose text marks a mnemonic ("&Gravar") has that Alt+letter among its
// shortcuts, unless another control of the screen answers it (ToolBarMnemonics.h).
// An Alt+letter that nothing enabled answers types nothing (AltKeys.h).
//
// Tab walks the controls in the platform's tab order (TabOrder.h), chained when the screen first
// shows: reading order, buttons last, or the order a screen declares with declareTabOrder. It
// passes over a control that cannot be seen.
//
// Size: the size a screen asks for in its constructor is where it starts; the first showing
// widens it as far as its tool bars need to show every button (none left behind the overflow
// arrow), up to what the smallest supported desktop leaves for a window.
//
// Opening is all or nothing. The first showing is the last step of a screen's opening (after its
// constructor and the registry's preparation): firstShown, the first showing of its pages and
// whatever else runs as the window comes up. An error that escapes any of it (a read that lost its
// server, an engine's refusal) does not reach the error box there: the window is hidden again at
// once, none of its fields checked, and show() or exec() throws that error on, so the screen does
// not open and whoever opened it stops and tells it once, as for an error of the constructor. A
// screen never stands half-made, without the locks, presets and lists its opening gives it.
class Screen : public QDialog
{
    Q_OBJECT

public:
    // The smallest desktop the program supports is 1024×768; this is what it leaves for a
    // screen's contents once the window frame and a desktop panel are drawn.
    static constexpr QSize largestInitialSize{1000, 700};

    explicit Screen(QWidget *parent = nullptr);
    ~Screen() override;

    // Throws the error that stopped the opening (see above) when this is the first showing.
    void setVisible(bool visible) override;

    // For the application's catch of every error: an error escaping an event delivered while a
    // screen opens (in that opening's own event loop, not one a box or another window runs) is the
    // opening's. True when an opening took it.
    static bool takeOpeningFailure(std::exception_ptr error);
    // Closing (a Sair or Fechar that rejects, Esc, the close box) checks no field: while it runs,
    // with its closing question and the window going, no focus-out watcher or leaving check of the
    // screen's fields runs.
    void reject() override;

    void setFocusMove(FocusMove mode);
    FocusMove focusMove() const;

    // The button Esc clicks; nullptr for none.
    void setCancelButton(QAbstractButton *button);

    // The panels of the bar made by createStatusBar(); out-of-range indexes are ignored.
    void setStatusPanel(int index, const QString &text);
    QString statusPanel(int index) const;
    QStatusBar *statusBar() const { return m_statusBar; }

    // Enter or Return, the keypad's Enter included.
    static bool isEnter(const QKeyEvent *key);

protected:
    // A status bar with panelCount panels side by side, the last one taking the spare
    // width. The screen puts it in its layout, usually last.
    QStatusBar *createStatusBar(const QString &objectName, int panelCount);

    // A push button that never becomes the default one.
    QPushButton *makeButton(const QString &objectName, const QString &text);

    // A field of type T. A field that gets no label should get an accessible name here.
    template <typename T>
    T *makeField(const QString &objectName, const QString &accessibleName = {})
    {
        auto *field = new T(this);
        field->setObjectName(objectName);
        if (!accessibleName.isEmpty())
            field->setAccessibleName(accessibleName);
        return field;
    }

    // A label whose buddy is field, so Alt+letter and screen readers reach the field by
    // the label's text. Keep both in the same layout (buddies are looked up among siblings).
    QLabel *makeLabel(const QString &text, QWidget *field, const QString &objectName = {});

    // A check that failed on field: the page holding it comes to the front, the message is
    // shown and the focus goes to the field; false, for `return refuse(...)`. Marked also paints
    // the field yellow (until clearMark()) and shows the message with the question icon, as the
    // registers that mark their fields do; Warning shows it with the warning icon. Without a
    // field only the message is shown.
    enum class Refusal { Plain, Marked, Warning };
    bool refuse(QWidget *field, const QString &message, Refusal how = Refusal::Plain);
    static void clearMark(QWidget *field);

    // Enter in field runs action instead of moving on.
    void onEnter(QWidget *field, std::function<void()> action) { m_hooks->onEnter(field, std::move(action)); }
    // Enter in field runs check; the focus moves on, as Tab would, only when it passes.
    void onEnterCheck(QWidget *field, std::function<bool()> check) { m_hooks->onEnterCheck(field, std::move(check)); }
    // key (without Ctrl, Alt or Meta) in field runs action and goes no further.
    void onKey(QWidget *field, Qt::Key key, std::function<void()> action)
    {
        m_hooks->onKey(field, key, std::move(action));
    }
    // check runs when the focus moves from field to another control of the screen, except to
    // one of notTowards (Cancelar, Finalizar ...). A box or popup coming up is no leaving, nor
    // is a field disabled under the focus; while one check runs no other starts (a check that
    // sends the focus back makes another field lose it). A check that fails brings the focus back,
    // and so does one that passes after telling the user something as the user leaves the field
    // (Tab, Enter, a click: a notice shown then is about that field), unless it sent the focus
    // elsewhere itself, asked a question (the answer takes the user on) or opened a window of its
    // own (a search). Left again untouched, the field lets the focus go even if it tells the same
    // again, so that no message keeps the keyboard in a field.
    void onLeave(QWidget *field, std::function<bool()> check, const QList<QWidget *> &notTowards = {})
    {
        m_hooks->onLeave(field, std::move(check), notTowards);
    }

    // Runs once, when the screen first shows, after it took its first size.
    virtual void firstShown() {}

    // Every key pressed in field, modifiers included, goes first to handler, which returns true
    // to take it: for what no single key says (any typed character, a text refused by its content).
    // A handler that only watches returns false.
    void onKeyPress(QWidget *field, std::function<bool(const QKeyEvent *)> handler)
    {
        m_hooks->onKeyPress(field, std::move(handler));
    }
    // Watchers that take nothing from field: every key release, after the field took the key; the
    // focus watchers run whenever field takes or loses the focus, for whatever reason (a box
    // coming up too) unless FocusChange says otherwise, before its onLeave check. A notice a
    // focus-out watcher shows as the field is left brings the focus back, as onLeave's does.
    void onKeyReleased(QWidget *field, std::function<void(const QKeyEvent *)> watch)
    {
        m_hooks->onKeyReleased(field, std::move(watch));
    }
    using FocusChange = FieldHooks::FocusChange;
    void onFocusIn(QWidget *field, std::function<void()> watch, FocusChange seen = FocusChange::Any)
    {
        m_hooks->onFocusIn(field, std::move(watch), seen);
    }
    void onFocusOut(QWidget *field, std::function<void()> watch, FocusChange seen = FocusChange::Any)
    {
        m_hooks->onFocusOut(field, std::move(watch), seen);
    }
    // Any key (without Ctrl, Alt or Meta) pressed in field, Enter included, runs action and goes
    // no further: a list that opens its row on whatever key is struck.
    void onAnyKey(QWidget *field, std::function<void()> action) { m_hooks->onAnyKey(field, std::move(action)); }
    // A mouse button pressed on widget (a caption, a group box) runs action; the press still
    // reaches the widget.
    void onClick(QWidget *widget, std::function<void()> action) { m_hooks->onClick(widget, std::move(action)); }
    // Runs once, the first time widget (a page behind a tab) is shown.
    void onFirstShown(QWidget *widget, std::function<void()> action)
    {
        m_hooks->onFirstShown(widget, std::move(action));
    }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Tab, Shift+Tab and the focus moves: the next control that can be seen (TabOrder.h).
    bool focusNextPrevChild(bool next) override;

private:
    friend class FieldHooks;

    void widenForToolBars();

    FocusNavigator *m_navigator = nullptr;
    bool m_sized = false;
    QPointer<QAbstractButton> m_cancelButton;
    QStatusBar *m_statusBar = nullptr;
    QList<QLabel *> m_panels;
    FieldHooks *m_hooks;
    bool m_leaving = false;
    bool m_wasShown = false;
    bool m_closing = false;
};

} // namespace vetra::ui
