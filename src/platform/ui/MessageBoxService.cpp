#include "platform/ui/MessageBoxService.h"

#include <QApplication>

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
    QMessageBox box(iconFor(message.kind), message.title, displayText(message.text), message.buttons, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    return static_cast<Button>(box.exec());
}

} // namespace vetra::ui
