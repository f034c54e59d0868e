#pragma once
// A field the focus comes back to takes a retype whole.

class QWidget;

namespace vetra::ui {

// When the program gives a field the focus (after a check's message, a refusal, a conversion
// error) or a window comes back active over it (a message box closing), what the user types next
// is the field's new value, not an addition to the old one: an edit selects its whole text, as Tab
// makes it do, and a date or time picker selects its first section, where a fresh entry starts.
// The keyboard's own moves and a click keep what Qt does (a click keeps the place it clicked), and
// a multi-line memo keeps its caret.
void installFocusReturn();

// Does the same for field now: for a field that has the focus already, which no focus change
// reaches. An inner edit of a picker or of an editable list stands for its owner.
void selectForRetype(QWidget *field);

} // namespace vetra::ui
