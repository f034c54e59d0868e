#include "platform/ui/Application.h"

#include "platform/db/DbError.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QLoggingCategory>

namespace vetra::ui {

namespace {
Q_LOGGING_CATEGORY(lcDbError, "vetra.db.error")
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    installAccessibility();
    installFocusReturn();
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
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        showError(e);
    } catch (...) {
        messages().error(QStringLiteral("Erro inesperado."));
    }
    return true;
}

void Application::showError(const std::exception &error, QWidget *parent)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
        qCWarning(lcDbError).noquote() << dbError->details();
    messages().error(QString::fromUtf8(error.what()), parent);
    // A text a field refused is that field's check: the focus goes to it, wherever it was.
    if (const auto *refused = dynamic_cast<const ConversionError *>(&error))
        focusField(qobject_cast<QWidget *>(refused->field()));
}

} // namespace vetra::ui
