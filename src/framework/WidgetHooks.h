#pragma once
// What a press of the mouse, a key on its way in, or the focus coming or going does on one
// widget, declared where the widget is made, for the controls whose Part gives them such
// handlers (a caption that opens the change, a group box that clears its readings, a field that
// takes its colour on entry, lists refilled as they are entered). The action runs and the event
// goes on to the widget as before. Enter, keys that replace the widget's own work, and the
// checks on leaving stay with the screen base (onEnter, onKey, onLeave).

#include <functional>

class QKeyEvent;
class QWidget;

namespace vetra::framework {

// A mouse button pressed on widget runs action.
void onClick(QWidget *widget, std::function<void()> action);
// The focus coming into field runs action, except when it comes back from the field's own popup
// (a drop-down list, a context menu), which is no entering.
void onArrive(QWidget *field, std::function<void()> action);
// The focus leaving field runs action, except into the field's own popup.
void onDepart(QWidget *field, std::function<void()> action);
// A key pressed in widget runs action before the widget takes it.
void onKeyDown(QWidget *widget, std::function<void(const QKeyEvent &)> action);

} // namespace vetra::framework
