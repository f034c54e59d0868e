#pragma once
// The field checks that run when a field is left (the old OnExit): the focus moved from the
// field to another control of the same screen, except towards the controls that skip it
// (Cancelar, Finalizar, an earlier key field, ...). A message box or a popup coming up is no
// leaving. While a check runs (one of these, or a key field's exit marked with Running) no other
// starts: a check that sends the focus back makes the field it was going to lose the focus
// again, and that is no leaving either.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace vetra::larval {

class FieldExit : public QObject
{
    Q_OBJECT

public:
    using Check = std::function<void()>;

    // Watches field for as long as it lives.
    static void watch(QWidget *field, const QList<QWidget *> &skipTowards, Check check);

    // Whether a check runs now: a key field's own exit waits for none to be running.
    static bool isRunning();

    // Marks a check of the screen's own (the key field's exit) as running for its lifetime.
    class Running
    {
    public:
        Running();
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldExit(QWidget *field, const QList<QWidget *> &skipTowards, Check check);

    QList<QPointer<QWidget>> m_skip;
    Check m_check;
};

} // namespace vetra::larval
