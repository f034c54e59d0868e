/*
 * Builds a search condition from fields and extra conditions, binding each value under a fresh
 * parameter name. add() turns a field into one comparison, or into an or-group over its
 * alsoColumns. text() joins everything with and, and bindTo() binds the collected params, so both
 * must come from the same instance.
 */
#include "framework/SearchCondition.h"

#include "platform/db/LikePattern.h"
#include "platform/db/Query.h"

namespace vetra::framework {

namespace {
// Appended to every LIKE comparison, so that a backslash in the pattern acts as the escape
// character.
const QString likeEscape = QStringLiteral(" ESCAPE '\\'");
} // namespace

QString SearchCondition::likePattern(const QString &text, SearchMatch match)
{
    const QString escaped = vetra::db::escapeLike(text);
    // For the text ab, AnyPart gives %ab%, Start gives ab%, and Whole gives the escaped text
    // alone.
    switch (match) {
    case SearchMatch::AnyPart:
        return QLatin1Char('%') + escaped + QLatin1Char('%');
    case SearchMatch::Start:
        return escaped + QLatin1Char('%');
    case SearchMatch::Whole:
        break;
    }
    return escaped;
}

// The counter only grows, so names never repeat within one instance: pBusca1, pBusca2 and so on.
QString SearchCondition::nextName()
{
    // Apart from the names a screen's fixed conditions use.
    return QStringLiteral("pBusca%1").arg(++m_searched);
}

bool SearchCondition::add(const SearchField &field, SearchMatch match, const QString &text)
{
    // A field without a column adds nothing, yet it still counts as accepted.
    if (field.column.isEmpty())
        return true;
    // A Number search refuses text that is not a whole number, such as 12a or an empty text, and
    // then adds no condition.
    if (field.kind == SearchKind::Number) {
        bool whole = false;
        text.toLongLong(&whole);
        if (!whole)
            return false;
    }
    QStringList compared{compare(field.column, field.kind, match, text)};
    for (const QString &column : field.alsoColumns)
        compared << compare(column, field.kind, match, text);
    m_conditions << (compared.size() == 1 ? compared.constFirst()
                                          : QLatin1Char('(') + compared.join(QStringLiteral(" or ")) + QLatin1Char(')'));
    return true;
}

QString SearchCondition::compare(const QString &column, SearchKind kind, SearchMatch match, const QString &text)
{
    const QString name = nextName();
    const QString param = QLatin1Char(':') + name;
    switch (kind) {
    case SearchKind::Number:
        if (match == SearchMatch::Whole) {
            m_params.insert(name, text.toLongLong());
            return column + QStringLiteral(" = ") + param;
        }
        // A partial number match falls through to compare the column cast to text.
        [[fallthrough]];
    case SearchKind::Digits:
        m_params.insert(name, likePattern(text, match));
        return QStringLiteral("CAST(%1 AS VARCHAR(20)) LIKE %2").arg(column, param) + likeEscape;
    case SearchKind::Text:
        m_params.insert(name, match == SearchMatch::Whole ? text : likePattern(text, match));
        if (match == SearchMatch::Whole)
            return QStringLiteral("UPPER(%1) = UPPER(%2)").arg(column, param);
        return QStringLiteral("UPPER(%1) LIKE UPPER(%2)").arg(column, param) + likeEscape;
    case SearchKind::Exact:
        m_params.insert(name, text);
        return column + QStringLiteral(" = ") + param;
    }
    return {};
}

void SearchCondition::add(const QString &condition, const QVariantMap &params)
{
    if (condition.isEmpty())
        return;
    m_conditions << condition;
    m_params.insert(params);
}

QString SearchCondition::text() const
{
    return m_conditions.join(QStringLiteral(" and "));
}

void SearchCondition::bindTo(vetra::db::Query &query) const
{
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        query.bind(it.key(), it.value());
}

} // namespace vetra::framework
