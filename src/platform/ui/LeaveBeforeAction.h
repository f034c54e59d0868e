#pragma once
// An action leaves the field being typed in before it runs.

namespace vetra::ui {

// Judges left presses on buttons and the shortcuts (an action's, a push button's Alt+letter) of an
// active Screen, and of no other window: an action started by a control that takes no focus, or by
// a shortcut, first leaves the screen's field being typed in as Tab would (FieldHooks::leaveFor), so
// that what is worked out on leaving is current when the action runs; a leaving that refuses eats
// the press or the shortcut. Those that close or drop what is typed (Closing.h) leave nothing. A
// press or a shortcut goes to whatever control it meets, hence a filter of the application.
// Installed once, by the first screen made.
void installLeaveBeforeAction();

} // namespace vetra::ui
