#pragma once
// What a press of the mouse, a key on its way in, or the focus coming or going does on one
// widget, declared where the widget is made, for the controls that have such
// handlers (a caption that opens the change, a group box that clears its readings, a field that
// takes its colour on entry, lists refilled as they are entered, fields that take one key as a
// whole value). The action runs and the event goes on to the widget, unless a key's action took
// it. Enter moving on, a key declared for a field and the checks on leaving a field for another
// stay with the screen base (onEnter, onKey, onLeave).
// owner is the screen whose handlers the actions run: nothing runs once its destruction left the
// class that declared the hook (its meta-object's class; a dialog being destroyed still hides and
// moves its focus).

#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

namespace vetra::framework {

// A mouse button pressed on widget runs action.
void onClick(QObject *owner, QWidget *widget, std::function<void()> action);
// The focus coming into field runs action. Coming back from the field's own popup (a drop-down
// list, a context menu) is no entering, unless popupToo.
void onArrive(QObject *owner, QWidget *field, std::function<void()> action, bool popupToo = false);
// The focus leaving field runs action; into the field's own popup only when popupToo.
void onDepart(QObject *owner, QWidget *field, std::function<void()> action, bool popupToo = false);
// A key pressed in widget runs action before the widget takes it; a key the action took (it
// answers true) goes no further.
void onKeyDown(QObject *owner, QWidget *widget, std::function<bool(const QKeyEvent &)> action);

} // namespace vetra::framework
