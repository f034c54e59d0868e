#pragma once
// A screen's action shortcuts before the focused field's own keys.

namespace vetra::ui {

// Judges the shortcut overrides (the question Qt asks the focused widget before a key may run a
// shortcut) of widgets of an active Screen, and of no other window: an edit, a list or a grid
// claims Ctrl+Left, Ctrl+A, Ctrl+Del ... for itself there, so a key that an enabled action of the
// screen holds is declined and the action runs, as on the old forms. The override goes to whatever
// widget has the focus, hence a filter of the application; a box's or a popup's keys stay theirs.
// Installed once, by the first screen made.
void installShortcutPrecedence();

} // namespace vetra::ui
