#pragma once
// The small window the start shows while it tests the server connections. A server that does
// not answer keeps the start waiting for its connect timeout; meanwhile the user sees that the
// program is connecting, and to which server.

#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

class QCloseEvent;

namespace vetra::db {
class Database;
}

namespace vetra::framework {

// Not a screen: no session, no keys, nothing to choose; it closes when the tests end.
class ConnectingWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectingWindow(const QStringList &servers, QWidget *parent = nullptr);

    // Shown, centred and painted before it returns, for the server connections among databases;
    // nullptr when there are none (embedded files open at once) or the program shows no windows.
    static std::unique_ptr<ConnectingWindow> showFor(const QList<db::Database *> &databases);

    // "Conectando ao servidor de banco de dados HOST…"; the servers as Database::serverName
    // gives them, those without a name (libpq's default) left out.
    static QString text(const QStringList &servers);

protected:
    // The tests end it, not the user.
    void closeEvent(QCloseEvent *event) override;
};

} // namespace vetra::framework
