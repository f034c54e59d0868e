#include "platform/ui/FieldExit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace vetra::ui {

namespace {

// editingFinished comes after the edit's own focus-out, as an exit handler that gives the edit the
// focus back needs (the focus-out would otherwise drop the selection it makes). It is said only
// when the text changed since it was last said, though: an exit skipped for a box is owed, and run
// at the next leaving, once that leaving has been handled.
class ExitWatch : public QObject
{
public:
    ExitWatch(QLineEdit *edit, QObject *context, std::function<void()> exited)
        : QObject(edit)
        , m_edit(edit)
        , m_context(context)
        , m_exited(std::move(exited))
    {
        connect(edit, &QLineEdit::editingFinished, context, [this] {
            if (overOtherWindow()) {
                m_owed = true;
                return;
            }
            m_owed = false;
            m_exited();
        });
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || !m_owed || overOtherWindow())
            return false;
        // Unless editingFinished comes after all (the text changed meanwhile) and runs it itself.
        QTimer::singleShot(0, m_context, [watch = QPointer<ExitWatch>(this)] {
            if (!watch || !watch->m_owed)
                return;
            watch->m_owed = false;
            if (watch->m_edit->hasAcceptableInput())
                watch->m_exited();
        });
        return false;
    }

private:
    // The focus went to another window or a popup: the edit is still its window's field.
    bool overOtherWindow() const { return !m_edit->hasFocus() && m_edit->window()->focusWidget() == m_edit; }

    QLineEdit *m_edit;
    QPointer<QObject> m_context;
    std::function<void()> m_exited;
    bool m_owed = false;
};

} // namespace

void onExit(QLineEdit *edit, QObject *context, std::function<void()> exited)
{
    new ExitWatch(edit, context, std::move(exited));
}

} // namespace vetra::ui
