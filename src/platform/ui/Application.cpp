#include "platform/ui/Application.h"

#include "platform/ui/MessageService.h"

namespace vetra::ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleEscaped(std::current_exception());
        return true;   // the event met its handler; the failure is dealt with
    }
}

bool Application::handleEscaped(std::exception_ptr error)
{
    if (!error)
        return false;
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Erro inesperado.");
    }
    messages().error(text);
    return true;
}

} // namespace vetra::ui
