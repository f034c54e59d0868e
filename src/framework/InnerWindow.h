#pragma once
// A window run from another, through the screen registry or directly (a dialog of the screen's
// own, exec()): once it closes, the opener reads again what that window wrote where it holds it
// (RowHolder.h), so a row the program itself wrote while the inner window ran is never taken for
// another user's change. Only the writes between the window's opening and its closing count.

#include <functional>

class QWidget;

namespace vetra::framework {

// Runs run (the inner window's whole modal run), then tells opener's window, when it holds rows
// as read, to read again what was written meanwhile. When run throws, nothing is read again and
// the exception goes on.
void runInnerWindow(QWidget *opener, const std::function<void()> &run);

} // namespace vetra::framework
