#pragma once
// A list or grid whose current row shows a record read from the database: a click on the row that
// is already current picks it again, which reads it again (after "Atualize e tente novamente",
// the user's one way back to the row as it now stands). Clicking another row moves as usual and
// runs nothing here.

#include <functional>

class QAbstractItemView;

namespace vetra::ui {

// Runs again when a click (press and release of the left button) lands on view's current row.
void onPickAgain(QAbstractItemView *view, std::function<void()> again);

} // namespace vetra::ui
