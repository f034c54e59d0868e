#include "platform/ui/ButtonChoice.h"

#include <QButtonGroup>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace vetra::ui {

void onChosen(QButtonGroup *group, QObject *context, std::function<void(int id)> handler)
{
    // A click checks the button (toggled) and then reports the click (clicked), both inside one
    // call; the id toggled by this very click is not run a second time. The mark is dropped on
    // the next pass of the event loop, so a toggle without a click does not swallow a later click.
    auto toggledNow = std::make_shared<int>(-1);
    auto run = std::make_shared<std::function<void(int)>>(std::move(handler));
    QObject::connect(group, &QButtonGroup::idToggled, context, [toggledNow, run, context](int id, bool checked) {
        if (!checked)
            return;
        QPointer<QObject> alive(context);
        (*run)(id);
        if (!alive)
            return;
        *toggledNow = id;
        QTimer::singleShot(0, context, [toggledNow] { *toggledNow = -1; });
    });
    QObject::connect(group, &QButtonGroup::idClicked, context, [toggledNow, run](int id) {
        if (std::exchange(*toggledNow, -1) == id)
            return;
        (*run)(id);
    });
}

} // namespace vetra::ui
