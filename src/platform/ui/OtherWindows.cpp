/*
 * Sets came once any top-level plain window or dialog that is not a QMessageBox is shown, from
 * construction to destruction, through a filter on the whole application that never consumes an
 * event.
 */
#include "platform/ui/OtherWindows.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace vetra::ui {

OtherWindows::OtherWindows()
{
    qApp->installEventFilter(this);
}

OtherWindows::~OtherWindows()
{
    qApp->removeEventFilter(this);
}

bool OtherWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !qobject_cast<QMessageBox *>(w))
            came = true;
    }
    return false;
}

} // namespace vetra::ui
