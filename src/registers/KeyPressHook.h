#pragma once
// A key handler for one control, the stand-in for a form's OnKeyDown/OnKeyPress of that control:
// the function sees each key press first and returns true to consume it.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace vetra::registers {

class KeyPressHook : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QKeyEvent *event)>;

    // The hook lives as long as the control.
    static void install(QWidget *control, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyPressHook(QWidget *control, Handler handler);

    Handler m_handler;
};

} // namespace vetra::registers
