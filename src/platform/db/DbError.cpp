#include "platform/db/DbError.h"

#include <QStringList>

namespace vetra::db {

DbError::DbError(QString alias, QString nativeCode, QString engineText, QString statement)
    : m_alias(std::move(alias)), m_nativeCode(std::move(nativeCode)), m_engineText(std::move(engineText)),
      m_statement(std::move(statement))
{
    m_what = message().toStdString();
}

DbError DbError::usage(const QString &alias, const QString &text, const QString &statement)
{
    return DbError(alias, {}, text, statement);
}

DbError DbError::connectionLost(const QString &alias, const QString &server, const QString &nativeCode,
                                const QString &engineText, const QString &statement)
{
    DbError error(alias, nativeCode, engineText, statement);
    error.m_lostText = connectionLostText(server);
    error.m_what = error.m_lostText.toStdString();
    return error;
}

QString DbError::connectionLostText(const QString &server)
{
    const QString named = server.isEmpty() ? QString() : QLatin1Char(' ') + server;
    return QStringLiteral("Não foi possível comunicar-se com o servidor de banco de dados%1. "
                          "Verifique se o servidor está no ar e tente novamente.")
        .arg(named);
}

QString DbError::message() const
{
    if (isConnectionLost())
        return m_lostText;
    const QString text = m_engineText.trimmed();
    return text.isEmpty() ? QStringLiteral("Erro de banco de dados") : text;
}

QString DbError::details() const
{
    QString text = message();
    if (isConnectionLost() && !m_engineText.trimmed().isEmpty())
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

QString saveFailureText(const std::exception &error, const QString &screenText)
{
    return isConnectionLost(error) ? static_cast<const DbError &>(error).message() : screenText;
}

} // namespace vetra::db
