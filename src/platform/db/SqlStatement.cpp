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

// Words that make a statement more than a read (FOR UPDATE and SELECT ... INTO among them).
bool writesOrLocks(const QString &word)
{
    // Built once; isReadOnly compares lowercased words against it, so entries must be lowercase.
    static const QStringList words{QStringLiteral("insert"),   QStringLiteral("update"), QStringLiteral("delete"),
                                   QStringLiteral("merge"),    QStringLiteral("into"),   QStringLiteral("copy"),
                                   QStringLiteral("call"),     QStringLiteral("do"),     QStringLiteral("create"),
                                   QStringLiteral("alter"),    QStringLiteral("drop"),   QStringLiteral("truncate"),
                                   QStringLiteral("grant"),    QStringLiteral("revoke"), QStringLiteral("lock"),
                                   QStringLiteral("nextval"),  QStringLiteral("setval"), QStringLiteral("set_config"),
                                   QStringLiteral("notify"),   QStringLiteral("listen"), QStringLiteral("vacuum")};
    return words.contains(word);
}

} // namespace

SqlStatement::SqlStatement(const QString &text) : m_text(text)
{
    const qsizetype n = text.size();
    // The rewritten text is never longer than the source: a marker or a comment only shrinks, so
    // one reservation suffices.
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
            // The newline itself is left for the final branch, so lines stay apart.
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
            // ":id = :id" yields "? = ?" with occurrences id, id.
            m_occurrences << text.mid(i + 1, j - i - 1);
            m_positional += QLatin1Char('?');
            i = j;
        } else {
            m_positional += c;
            ++i;
        }
    }
}

bool SqlStatement::isReadOnly() const
{
    // The rewritten text has no comments; quoted literals and identifiers are skipped whole.
    const QString &text = m_positional;
    const qsizetype n = text.size();
    bool first = true;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && text.at(j) != c)
                ++j;
            i = j + 1; // a doubled quote reads as two quoted runs
        } else if (isNameStart(c)) {
            qsizetype j = i + 1;
            // '$' is kept inside a word, so a name like "a$b" is checked whole against the list.
            while (j < n && (isNameChar(text.at(j)) || text.at(j) == QLatin1Char('$')))
                ++j;
            const QString word = text.mid(i, j - i).toLower();
            if (first) {
                if (word != QLatin1String("select") && word != QLatin1String("with") && word != QLatin1String("values"))
                    return false;
                first = false;
            } else if (writesOrLocks(word)) {
                return false;
            }
            i = j;
        } else {
            ++i;
        }
    }
    // A text with no word at all, empty or only punctuation, is not read-only.
    return !first;
}

bool SqlStatement::hasParameter(const QString &name) const
{
    return m_occurrences.contains(name, Qt::CaseInsensitive);
}

} // namespace vetra::db
