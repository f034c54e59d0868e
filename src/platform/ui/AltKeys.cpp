#include "platform/ui/AltKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace vetra::ui {

namespace {

class AltKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key reaches the window first and the focused widget next: it is dropped there, once a
        // shortcut had its chance and did not take it.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
            return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        return !qobject_cast<QMenu *>(watched);
    }
};

} // namespace

void installAltKeys()
{
    static QPointer<AltKeys> filter;
    if (!filter && qApp) {
        filter = new AltKeys(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace vetra::ui
