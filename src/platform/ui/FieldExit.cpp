#include "platform/ui/FieldExit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace vetra::ui {

namespace {

class ExitWatch : public QObject
{
public:
    ExitWatch(QLineEdit *edit, QObject *context, std::function<void()> exited)
        : QObject(edit)
        , m_edit(edit)
        , m_context(context)
        , m_exited(std::move(exited))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || !m_context)
            return false;
        // The focus went to another window or a popup: the edit is still its window's field.
        if (!m_edit->hasFocus() && m_edit->window()->focusWidget() == m_edit)
            return false;
        if (m_edit->hasAcceptableInput())
            m_exited();
        return false;
    }

private:
    QLineEdit *m_edit;
    QPointer<QObject> m_context;
    std::function<void()> m_exited;
};

} // namespace

void onExit(QLineEdit *edit, QObject *context, std::function<void()> exited)
{
    new ExitWatch(edit, context, std::move(exited));
}

} // namespace vetra::ui
