#pragma once
// An edit's exit handler, as the old forms' OnExit.

#include <functional>

class QLineEdit;
class QObject;

namespace vetra::ui {

// Runs exited, in context, each time the user leaves edit for another control of its window (Tab,
// Enter, a click) or an action run from it leaves it as Tab would (FieldHooks::leaveFor), with what
// edit holds acceptable to its validator or mask. A box or another window coming over edit, or a
// popup, is no leaving: nothing runs, so nothing reformats the text under the caret; what it
// skipped runs at the next leaving, even when the text did not change meanwhile (which
// QLineEdit::editingFinished alone would not say).
void onExit(QLineEdit *edit, QObject *context, std::function<void()> exited);

} // namespace vetra::ui
