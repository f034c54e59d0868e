#pragma once
// The one way screens show message boxes, so tests can read and answer them.

#include <QMessageBox>
#include <QString>

namespace vetra::ui {

// Texts are handed over exactly as the screens write them: a "\r" inside a text is the
// line break of the old message boxes. It stays in the text a service receives (and so
// in what the test recorder keeps); only the box that displays it turns it into "\n".
// The title, when not given, is the application's name. The message of a database server that
// could not be reached, or whose wait the user cancelled, is a warning whatever the screen asks.
class MessageService
{
public:
    enum class Kind { Info, Warning, Error, Question };
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    struct Message
    {
        Kind kind = Kind::Info;
        QString text;
        QString title;
        Buttons buttons = QMessageBox::Ok;
        Button defaultButton = QMessageBox::NoButton;
        QWidget *parent = nullptr;
    };

    virtual ~MessageService() = default;

    void info(const QString &text, QWidget *parent = nullptr, const QString &title = {});
    void warning(const QString &text, QWidget *parent = nullptr, const QString &title = {});
    void error(const QString &text, QWidget *parent = nullptr, const QString &title = {});
    // Yes/No; true on Yes.
    bool confirm(const QString &text, QWidget *parent = nullptr, const QString &title = {},
                 Button defaultButton = QMessageBox::No);
    // Yes/Cancel; true on Yes.
    bool confirmCancel(const QString &text, QWidget *parent = nullptr, const QString &title = {},
                       Button defaultButton = QMessageBox::Cancel);
    Button question(const QString &text, Buttons buttons, Button defaultButton = QMessageBox::NoButton,
                    QWidget *parent = nullptr, const QString &title = {});
    // "Em construção!" in an information box whose only button is No.
    void notImplemented(QWidget *parent = nullptr, const QString &title = {});

    // The text as a box shows it: every "\r" (or "\r\n") becomes "\n".
    static QString displayText(const QString &text);

    // How many notices (a message with one button: it tells) and questions (more buttons: the
    // user decides) have been sent so far, by whatever service: code that runs a check tells by
    // them what the check said to the user.
    static quint64 noticesSent();
    static quint64 questionsSent();

protected:
    // Shows one message and answers the button chosen. A message with one button
    // is a notice; more than one make it a question.
    virtual Button present(const Message &message) = 0;

private:
    Button send(Kind kind, const QString &text, QWidget *parent, const QString &title,
                Buttons buttons, Button defaultButton);
};

// The service in use: the Portuguese message boxes unless a test installed another.
MessageService &messages();
// Makes service the one in use and answers the previous one; nullptr brings back the boxes.
MessageService *setMessageService(MessageService *service);

} // namespace vetra::ui
