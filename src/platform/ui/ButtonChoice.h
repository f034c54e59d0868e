#pragma once
// Handlers of radio groups that run however a button gets chosen.

#include <functional>

class QButtonGroup;
class QObject;

namespace vetra::ui {

// Runs handler(id) when a button of group is chosen: by a click or the keyboard, and equally by
// setChecked() or an assistive tool's Toggle, which check a button without clicking it. A click
// that checks the button runs the handler once; a click on the button already chosen runs it
// again, as the old radio groups' OnClick did. The connection ends with context.
void onChosen(QButtonGroup *group, QObject *context, std::function<void(int id)> handler);

} // namespace vetra::ui
