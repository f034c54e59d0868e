/*
 * Routes every box through send(). send() drops a repeated server-failure message while the
 * database is held after such a failure. It also turns server-failure and row-changed texts into
 * warnings, fills in the title, and counts the message as a notice or a question before handing it
 * to the installed service's present(). The public methods only choose the kind, the buttons and
 * the default. messages() answers the service given to setMessageService, or else a
 * MessageBoxService made on first use.
 */
#include "platform/ui/MessageService.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBoxService.h"

#include <QGuiApplication>

namespace vetra::ui {

namespace {

// Null means the built-in boxes are in use; setMessageService only stores the pointer and never
// deletes it.
MessageService *installedService = nullptr;
// These counters only grow, so callers compare a reading taken before a check with one taken after
// it.
quint64 notices = 0;
quint64 questions = 0;

MessageService &boxes()
{
    static MessageBoxService service;
    return service;
}

} // namespace

void MessageService::info(const QString &text, QWidget *parent, const QString &title)
{
    send(Kind::Info, text, parent, title, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageService::warning(const QString &text, QWidget *parent, const QString &title)
{
    send(Kind::Warning, text, parent, title, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageService::error(const QString &text, QWidget *parent, const QString &title)
{
    send(Kind::Error, text, parent, title, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageService::confirm(const QString &text, QWidget *parent, const QString &title, Button defaultButton)
{
    return send(Kind::Question, text, parent, title, QMessageBox::Yes | QMessageBox::No, defaultButton)
        == QMessageBox::Yes;
}

bool MessageService::confirmCancel(const QString &text, QWidget *parent, const QString &title,
                                   Button defaultButton)
{
    return send(Kind::Question, text, parent, title, QMessageBox::Yes | QMessageBox::Cancel, defaultButton)
        == QMessageBox::Yes;
}

MessageService::Button MessageService::question(const QString &text, Buttons buttons, Button defaultButton,
                                                 QWidget *parent, const QString &title)
{
    return send(Kind::Question, text, parent, title, buttons, defaultButton);
}

void MessageService::notImplemented(QWidget *parent, const QString &title)
{
    // With No as its only button, this counts as a notice.
    send(Kind::Info, QStringLiteral("Em construção!"), parent, title, QMessageBox::No, QMessageBox::No);
}

QString MessageService::displayText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

quint64 MessageService::noticesSent()
{
    return notices;
}

quint64 MessageService::questionsSent()
{
    return questions;
}

MessageService::Button MessageService::send(Kind kind, const QString &text, QWidget *parent,
                                            const QString &title, Buttons buttons, Button defaultButton)
{
    Message message;
    const bool serverFailure = db::DbError::isServerFailureText(text);
    // An action the server failed tells the user once (Database::DeliveringEvent): whatever of it
    // fails after its first box fails for the same reason, and is not told again.
    static quint64 toldInHold = 0;
    // toldInHold records which hold the last box was shown in. For example, with
    // serverFailureHolds() at 3, the first failure text sets it to 3 and is shown, and a later
    // failure text during hold 3 returns without a box. Texts that are not failures still update
    // it and are shown.
    if (db::Database::heldAfterServerFailure()) {
        if (serverFailure && toldInHold == db::Database::serverFailureHolds())
            return defaultButton != QMessageBox::NoButton ? defaultButton : QMessageBox::Ok;
        toldInHold = db::Database::serverFailureHolds();
    }
    // A save or search that failed for want of the server, or a save refused because another
    // user changed the row, is a failed action, whichever kind of box the screen shows its own
    // failures in.
    if ((kind == Kind::Info || kind == Kind::Error) && (serverFailure || db::DbError::isRowChangedText(text)))
        kind = Kind::Warning;
    message.kind = kind;
    message.text = text;
    // An empty title falls back to the application's display name.
    message.title = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    message.buttons = buttons;
    message.defaultButton = defaultButton;
    message.parent = parent;
    const int bits = buttons.toInt();
    // Exactly one bit set means one button: Ok alone (bits & (bits - 1) == 0) is a notice, while
    // Yes|No leaves a bit over and is a question; no buttons at all also counts as a question.
    if (bits != 0 && (bits & (bits - 1)) == 0)
        ++notices;
    else
        ++questions;
    return present(message);
}

MessageService &messages()
{
    return installedService ? *installedService : boxes();
}

MessageService *setMessageService(MessageService *service)
{
    MessageService *previous = installedService;
    installedService = service;
    return previous;
}

} // namespace vetra::ui
