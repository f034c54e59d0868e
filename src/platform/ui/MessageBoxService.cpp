#include "platform/ui/MessageBoxService.h"

#include <QApplication>
#include <QPointer>

namespace vetra::ui {

namespace {

QMessageBox::Icon iconFor(MessageService::Kind kind)
{
    switch (kind) {
    case MessageService::Kind::Info: return QMessageBox::Information;
    case MessageService::Kind::Warning: return QMessageBox::Warning;
    case MessageService::Kind::Error: return QMessageBox::Critical;
    case MessageService::Kind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageService::Button MessageBoxService::present(const Message &message)
{
    QWidget *parent = message.parent ? message.parent : QApplication::activeWindow();
    // The window that has the keyboard, and its own focus: a box shown while the focus moves (a
    // field's leaving check) comes after the control taking it, which is where the keyboard went.
    QWidget *window = QApplication::activeWindow();
    if (!window && parent)
        window = parent->window();
    const QPointer<QWidget> over(window);
    const QPointer<QWidget> focus(window ? window->focusWidget() : nullptr);
    Button answer = QMessageBox::NoButton;
    {
        QMessageBox box(iconFor(message.kind), message.title, displayText(message.text), message.buttons, parent);
        box.setObjectName(QStringLiteral("messageBox"));
        box.setTextFormat(Qt::PlainText);
        if (message.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(message.defaultButton);
        answer = static_cast<Button>(box.exec());
    }
    if (over && over->isVisible()) {
        if (focus && focus->window() == over && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
        if (QApplication::activeWindow() != over)
            over->activateWindow();
    }
    return answer;
}

} // namespace vetra::ui
