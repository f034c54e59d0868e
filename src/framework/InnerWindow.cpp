#include "framework/InnerWindow.h"
#include "framework/RowHolder.h"
#include "platform/db/OwnWrites.h"

#include <QPointer>
#include <QWidget>

namespace vetra::framework {

void runInnerWindow(QWidget *opener, const std::function<void()> &run)
{
    const QPointer<QWidget> holder(opener ? opener->window() : nullptr);
    const quint64 before = vetra::db::OwnWrites::serial();
    run();
    // What the window wrote may be a row its opener holds: read it again before anything else.
    if (auto *rows = dynamic_cast<RowHolder *>(holder.data()))
        rows->readAgainOwnWrites(before, vetra::db::OwnWrites::serial());
}

} // namespace vetra::framework
