#pragma once
// The one place the program selects a field's text for the user: a message about that field.

class QWidget;

namespace vetra::ui {

// The program gives field the focus back because of a message about it (a leaving check that
// refused, a save's refusal naming it, a value that cannot be read, an error raised while it was
// left): what the user types next is the field's new value, not an addition to the old one. An
// edit selects its whole text, a date or time picker its first section, where a fresh entry
// starts; a multi-line memo keeps its caret. An inner edit of a picker or of an editable list
// stands for its owner. A field that has the focus already is selected all the same.
//
// Nothing else selects: a box answered either way, a refusal about the record or another field,
// a result, the window becoming active again, the keyboard's moves and a click all leave the
// field as Qt leaves it (a box or another window coming and going: exactly as it was).
void giveBackForRetype(QWidget *field);

} // namespace vetra::ui
