#pragma once

#include <QString>
#include <QStringList>

namespace vetra::db {

// An SQL text with named parameters ":name", rewritten with positional "?" markers so both drivers
// bind the same way. ":name" inside quotes or comments and PostgreSQL "::type" casts are left alone.
// Comments are dropped from the rewritten text.
class SqlStatement
{
public:
    SqlStatement() = default;
    explicit SqlStatement(const QString &text);

    QString text() const { return m_text; }
    QString positionalText() const { return m_positional; }
    // One entry per marker, in order, as written (a name used twice appears twice).
    const QStringList &occurrences() const { return m_occurrences; }
    bool hasParameter(const QString &name) const;
    bool isEmpty() const { return m_text.trimmed().isEmpty(); }
    // A statement that only reads: it begins with SELECT, WITH or VALUES and names none of the
    // words that write, call or lock (INSERT, UPDATE, DELETE, INTO, nextval, ...) outside quotes.
    // Running it twice does no harm.
    bool isReadOnly() const;

private:
    QString m_text;
    QString m_positional;
    QStringList m_occurrences;
};

} // namespace vetra::db
