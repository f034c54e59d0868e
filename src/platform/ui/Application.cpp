#include "platform/ui/Application.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/AltKeys.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProxyStyle>

namespace vetra::ui {

namespace {

Q_LOGGING_CATEGORY(lcDbError, "vetra.db.error")

// The desktop's own style but for the width a list asks for. Qt sizes a list to its longest item,
// so one long catalogue value could widen a window past the smallest screen; the old forms gave
// each list a width of its own. A width a screen asked for (minimumContentsLength) stands, and the
// pop-up still opens as wide as its items: Qt asks its width with no height, the rows set that.
class ProgramStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        QSize size = contents;
        const auto *list = qobject_cast<const QComboBox *>(widget);
        if (list && type == CT_ComboBox && contents.height() > 0) {
            const QFontMetrics metrics = list->fontMetrics();
            const int asked = list->minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X'));
            size.setWidth(qMin(size.width(), qMax(asked, Application::listWidthInCharacters * metrics.averageCharWidth())));
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    installAccessibility();
    installAltKeys();
    // The style chosen for the run (the desktop's, or -style), with the program's list widths.
    setStyle(new ProgramStyle(style()->name()));
}

namespace {

// A key, a click or a turn of the wheel of the user's, not one that answers a message box: the
// user acts again after a server failure. (An action pressed through assistive tools is one too:
// Accessibility.h.)
bool userActs(const QObject *receiver, const QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
         && type != QEvent::Wheel)
        || !receiver->isWidgetType())
        return false;
    return !qobject_cast<const QMessageBox *>(static_cast<const QWidget *>(receiver)->window());
}

} // namespace

bool Application::notify(QObject *receiver, QEvent *event)
{
    const db::Database::DeliveringEvent delivering;
    if (userActs(receiver, event))
        db::Database::userActed();
    // Read before the event is delivered: a handler may destroy the receiver.
    QPointer<QWidget> leaving;
    if (event->type() == QEvent::FocusOut && receiver->isWidgetType()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            leaving = static_cast<QWidget *>(receiver);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A screen that fails as it opens does not open; its opener tells the error.
        if (Screen::takeOpeningFailure(std::current_exception()))
            return true;
        handleEscaped(std::current_exception());
        // An error raised while a field was left (a check that lost its server) is about that field.
        if (leaving)
            FieldHooks::sendBack(leaving);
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
