#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vetra::db {

// The one error type of the database layer: engine failures and misuse of a query alike.
// Screens classify it (key violation) and the application's error box shows what(): the
// engine's own message, as the user should read it. The connection, engine code and failing
// statement are for the developer's log (details()), never for the box.
class DbError : public std::exception
{
public:
    DbError(QString alias, QString nativeCode, QString engineText, QString statement);
    // An error raised by this layer itself (no engine code).
    static DbError usage(const QString &alias, const QString &text, const QString &statement = {});

    const char *what() const noexcept override;

    QString alias() const { return m_alias; }
    // The engine's own code as text: SQLite extended result code ("2067"), PostgreSQL SQLSTATE ("23505").
    QString nativeCode() const { return m_nativeCode; }
    QString engineText() const { return m_engineText; }
    QString statement() const { return m_statement; }
    // The engine's message (what() as a QString).
    QString message() const;
    // The message with connection, engine code and the whole statement, for the log.
    QString details() const;

    // A unique or primary-key clash: another workstation took the key (the old engine's 9729).
    bool isKeyViolation() const;

private:
    QString m_alias;
    QString m_nativeCode;
    QString m_engineText;
    QString m_statement;
    std::string m_what;
};

} // namespace vetra::db
