/*
 * Builds and classifies the database layer's single exception type. Every factory goes through the
 * public constructor, which keeps the engine's words and marks lock or busy codes as Busy.
 * withOwnText then swaps in a message of our own together with its kind. message() and what()
 * prefer that own text, while details() adds the engine text, alias, code and statement for the
 * log. The free functions serve catch sites: a lost-connection test, the save-failure message, and
 * rethrowing database errors out of catch-all handlers.
 */
#include "platform/db/DbError.h"
#include "platform/db/OwnWrites.h"

#include <QStringList>
#include <exception>
#include <utility>

namespace vetra::db {

// m_what is set last so that it already carries any busy text.
DbError::DbError(QString alias, QString nativeCode, QString engineText, QString statement)
    : m_alias(std::move(alias)), m_nativeCode(std::move(nativeCode)), m_engineText(std::move(engineText)),
      m_statement(std::move(statement))
{
    if (busyCode(m_nativeCode)) {
        m_own = Own::Busy;
        m_ownText = busyText();
    }
    m_what = message().toStdString();
}

// A five-character code is judged only as a PostgreSQL SQLSTATE. Anything else must parse as an
// integer whose low byte is the primary SQLite code, so extended code 517 gives 517 & 0xff = 5 and
// counts as busy. An empty or non-numeric code gives false.
bool DbError::busyCode(const QString &code)
{
    // PostgreSQL: lock_not_available (a lock timeout), serialization_failure, deadlock_detected.
    if (code.size() == 5)
        return code == QLatin1String("55P03") || code == QLatin1String("40001") || code == QLatin1String("40P01");
    // SQLite: SQLITE_BUSY and SQLITE_LOCKED with their extended codes, once the busy timeout ran out.
    bool ok = false;
    const int number = code.toInt(&ok);
    return ok && ((number & 0xff) == 5 || (number & 0xff) == 6);
}

QString DbError::busyText()
{
    return QStringLiteral("O banco de dados está em uso por outra estação. Tente novamente.");
}

DbError DbError::usage(const QString &alias, const QString &text, const QString &statement)
{
    // An empty native code keeps busyCode() false, and what() stays the trimmed text because no
    // own text is set.
    DbError error(alias, {}, text, statement);
    error.m_own = Own::Usage;
    return error;
}

DbError DbError::connectionLost(const QString &alias, const QString &server, const QString &nativeCode,
                                const QString &engineText, const QString &statement)
{
    // withOwnText overrides the kind set by the constructor, so a lost connection whose code looks
    // busy is still reported as lost.
    return DbError(alias, nativeCode, engineText, statement).withOwnText(Own::Lost, connectionLostText(server));
}

DbError DbError::waitCancelled(const QString &alias, const QString &server, const QString &nativeCode,
                               const QString &engineText, const QString &statement)
{
    return DbError(alias, nativeCode, engineText, statement).withOwnText(Own::Cancelled, waitCancelledText(server));
}

DbError DbError::rowChanged(const QString &alias, const QString &statement)
{
    OwnWrites::noteRefusal();
    return DbError(alias, {}, {}, statement).withOwnText(Own::RowChanged, rowChangedText());
}

// Callable only on a temporary, as the factories do. m_what is refreshed because the constructor
// filled it from the engine text.
DbError DbError::withOwnText(Own own, const QString &ownText) &&
{
    m_own = own;
    m_ownText = ownText;
    m_what = ownText.toStdString();
    return std::move(*this);
}

namespace {

// The two messages of our own, around the server's name (" host[:port]" or nothing).
constexpr const char kLostBefore[] = "Não foi possível comunicar-se com o servidor de banco de dados";
constexpr const char kLostAfter[] = ". Verifique se o servidor está no ar e tente novamente.";
constexpr const char kCancelledBefore[] = "A espera pela resposta do servidor de banco de dados";
constexpr const char kCancelledAfter[] = " foi cancelada. A operação não foi concluída.";

QString around(const char *before, const QString &server, const char *after)
{
    return QString::fromUtf8(before) + (server.isEmpty() ? QString() : QLatin1Char(' ') + server) + QString::fromUtf8(after);
}

// The reverse of around(): whatever lies between head and tail must be empty, or begin with a
// space and hold no ". ". A longer sentence that merely starts and ends the same way is therefore
// not taken for one of our messages.
bool isAround(const QString &text, const char *before, const char *after)
{
    const QString head = QString::fromUtf8(before);
    const QString tail = QString::fromUtf8(after);
    if (text.size() < head.size() + tail.size() || !text.startsWith(head) || !text.endsWith(tail))
        return false;
    const QString server = text.mid(head.size(), text.size() - head.size() - tail.size());
    return server.isEmpty() || (server.startsWith(QLatin1Char(' ')) && !server.contains(QLatin1String(". ")));
}

} // namespace

QString DbError::connectionLostText(const QString &server)
{
    return around(kLostBefore, server, kLostAfter);
}

QString DbError::waitCancelledText(const QString &server)
{
    return around(kCancelledBefore, server, kCancelledAfter);
}

QString DbError::rowChangedText()
{
    return QStringLiteral("O registro foi alterado ou excluído por outro usuário. Atualize e tente novamente.");
}

bool DbError::isRowChangedText(const QString &text)
{
    return text == rowChangedText();
}

bool DbError::isServerFailureText(const QString &text)
{
    return isAround(text, kLostBefore, kLostAfter) || isAround(text, kCancelledBefore, kCancelledAfter)
        || text == busyText();
}

// Own text wins, then the trimmed engine text, then a generic fallback, so the box never shows an
// empty message.
QString DbError::message() const
{
    if (!m_ownText.isEmpty())
        return m_ownText;
    const QString text = m_engineText.trimmed();
    return text.isEmpty() ? QStringLiteral("Erro de banco de dados") : text;
}

// The engine's words are added in parentheses only when own text replaced them. The result reads
// message (engine) [alias, código code], followed by the statement on a new line.
QString DbError::details() const
{
    QString text = message();
    if (!m_ownText.isEmpty() && !m_engineText.trimmed().isEmpty())
        text += QStringLiteral(" (") + m_engineText.simplified() + QLatin1Char(')');
    QStringList where;
    if (!m_alias.isEmpty())
        where << m_alias;
    if (!m_nativeCode.isEmpty())
        where << QStringLiteral("código ") + m_nativeCode;
    if (!where.isEmpty())
        text += QStringLiteral(" [") + where.join(QStringLiteral(", ")) + QLatin1Char(']');
    if (!m_statement.isEmpty())
        text += QStringLiteral("\nSQL: ") + m_statement.simplified();
    return text;
}

const char *DbError::what() const noexcept
{
    return m_what.c_str();
}

bool DbError::isKeyViolation() const
{
    // SQLite: SQLITE_CONSTRAINT_PRIMARYKEY, SQLITE_CONSTRAINT_UNIQUE; PostgreSQL: unique_violation.
    return m_nativeCode == QLatin1String("1555") || m_nativeCode == QLatin1String("2067")
        || m_nativeCode == QLatin1String("23505");
}

bool isConnectionLost(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const DbError *>(&error);
    return dbError && dbError->isConnectionLost();
}

// Key violations and usage errors get the screen's own text.
QString saveFailureText(const std::exception &error, const QString &screenText)
{
    const auto *dbError = dynamic_cast<const DbError *>(&error);
    return dbError && (dbError->isConnectionLost() || dbError->isWaitCancelled() || dbError->isRowChanged() || dbError->isBusy())
        ? dbError->message()
        : screenText;
}

// Outside a handler there is no current exception, and nothing happens. Inside one, a DbError that
// is not a usage error is rethrown. Usage errors and all other exceptions are swallowed, so the
// calling handler carries on.
void rethrowDatabaseError()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try {
        std::rethrow_exception(current);
    } catch (const DbError &error) {
        if (!error.isUsage())
            throw;
    } catch (...) {
    }
}

} // namespace vetra::db
