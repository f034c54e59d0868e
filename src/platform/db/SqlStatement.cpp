#include "platform/db/SqlStatement.h"

namespace vetra::db {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

SqlStatement::SqlStatement(const QString &text) : m_text(text)
{
    const qsizetype n = text.size();
    m_positional.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted literal or identifier; a doubled quote stays inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = qMin(j + 1, n);
            m_positional += QStringView(text).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            m_positional += QLatin1Char(' ');
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            m_positional += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && isNameStart(next)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(text.at(j)))
                ++j;
            m_occurrences << text.mid(i + 1, j - i - 1);
            m_positional += QLatin1Char('?');
            i = j;
        } else {
            m_positional += c;
            ++i;
        }
    }
}

bool SqlStatement::hasParameter(const QString &name) const
{
    return m_occurrences.contains(name, Qt::CaseInsensitive);
}

} // namespace vetra::db
