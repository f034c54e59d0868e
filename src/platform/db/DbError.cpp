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

QString DbError::message() const
{
    const QString text = m_engineText.trimmed();
    return text.isEmpty() ? QStringLiteral("Erro de banco de dados") : text;
}

QString DbError::details() const
{
    QString text = message();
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

} // namespace vetra::db
