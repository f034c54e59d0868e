#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vetra::db {

// The one error type of the database layer: engine failures and misuse of a query alike.
// Screens classify it (key violation, lost connection) and the application's error box shows
// what(): the engine's own message, as the user should read it, except for a server that cannot
// be reached, which gets one message of our own naming the server. The connection, engine code
// and failing statement are for the developer's log (details()), never for the box.
class DbError : public std::exception
{
public:
    DbError(QString alias, QString nativeCode, QString engineText, QString statement);
    // An error raised by this layer itself (no engine code).
    static DbError usage(const QString &alias, const QString &text, const QString &statement = {});
    // The server could not be reached: the connection broke, or could not be opened because
    // nothing answered. server names it ("host" or "host:port", may be empty); engineText keeps
    // the driver's own words for the log.
    static DbError connectionLost(const QString &alias, const QString &server, const QString &nativeCode,
                                  const QString &engineText, const QString &statement);
    // What the user reads for a lost connection to server.
    static QString connectionLostText(const QString &server);
    // The user stopped waiting for server and the statement was cancelled there (query_canceled).
    static DbError waitCancelled(const QString &alias, const QString &server, const QString &nativeCode,
                                 const QString &engineText, const QString &statement);
    static QString waitCancelledText(const QString &server);
    // An update or delete of a row as it was read touched no row: another workstation changed or
    // deleted it since (AsRead.h). statement is the refused one, for the log.
    static DbError rowChanged(const QString &alias, const QString &statement);
    // "O registro foi alterado ou excluído por outro usuário. Atualize e tente novamente."
    static QString rowChangedText();
    // Another workstation holds the database (SQLite busy or locked once the busy timeout ran out;
    // a PostgreSQL lock timeout, serialization failure or deadlock): nothing was written, and the
    // same action works once the other is done. Any engine error with such a code is one.
    // "O banco de dados está em uso por outra estação. Tente novamente."
    static QString busyText();
    // Whether text is one of the messages above (lost, cancelled, busy), for any server: a failed
    // action, which a message box shows as a warning whatever the screen asked for.
    static bool isServerFailureText(const QString &text);
    // Whether text is rowChangedText(): a refused save, shown as a warning likewise.
    static bool isRowChangedText(const QString &text);

    const char *what() const noexcept override;

    QString alias() const { return m_alias; }
    // The engine's own code as text: SQLite extended result code ("2067"), PostgreSQL SQLSTATE ("23505").
    QString nativeCode() const { return m_nativeCode; }
    QString engineText() const { return m_engineText; }
    QString statement() const { return m_statement; }
    // The engine's message, or the lost-server message (what() as a QString).
    QString message() const;
    // The message with connection, engine code and the whole statement, for the log.
    QString details() const;

    // A unique or primary-key clash: another workstation took the key (the old engine's 9729).
    bool isKeyViolation() const;
    // The server went away (stopped, restarted, unreachable) or ended this connection.
    bool isConnectionLost() const { return m_own == Own::Lost; }
    bool isWaitCancelled() const { return m_own == Own::Cancelled; }
    bool isRowChanged() const { return m_own == Own::RowChanged; }
    bool isBusy() const { return m_own == Own::Busy; }
    // Raised by this layer itself (usage()): no word from the server or the engine.
    bool isUsage() const { return m_own == Own::Usage; }

private:
    QString m_alias;
    QString m_nativeCode;
    QString m_engineText;
    QString m_statement;
    enum class Own { None, Lost, Cancelled, RowChanged, Usage, Busy };
    static bool busyCode(const QString &code);
    // An engine error that the user reads as ownText.
    DbError withOwnText(Own own, const QString &ownText) &&;
    Own m_own = Own::None;
    QString m_ownText; // the message of our own, for Lost, Cancelled, RowChanged and Busy
    std::string m_what;
};

// True when error is a DbError of a lost connection.
bool isConnectionLost(const std::exception &error);
// The text a screen shows when a save failed: the lost-server message when the save failed
// because the server could not be reached, the cancelled-wait message when the user stopped
// waiting for it, the other user's change when the row was no longer as read, the busy database,
// else the screen's own text.
QString saveFailureText(const std::exception &error, const QString &screenText);

// First thing in a handler that catches every exception (catch (...), or of std::exception) around
// work that reaches the database: a database error (a lost server, a cancelled wait, an engine
// error) is no outcome of the handler's own rule, and goes on as it came, to the error box. Only
// what the handler is about is left to it, with this layer's own refusals (usage(): a value the
// work was not given, a row no longer there), which the handler words as its failure. Does nothing
// outside a handler.
void rethrowDatabaseError();

} // namespace vetra::db
