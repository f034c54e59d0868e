#include "framework/SearchCondition.h"

#include "platform/db/LikePattern.h"
#include "platform/db/Query.h"

namespace vetra::framework {

namespace {
const QString likeEscape = QStringLiteral(" ESCAPE '\\'");
} // namespace

QString SearchCondition::likePattern(const QString &text, SearchMatch match)
{
    const QString escaped = vetra::db::escapeLike(text);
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

QString SearchCondition::nextName()
{
    // Apart from the names a screen's fixed conditions use.
    return QStringLiteral("pBusca%1").arg(++m_searched);
}

bool SearchCondition::add(const SearchField &field, SearchMatch match, const QString &text)
{
    const QString name = nextName();
    const QString param = QLatin1Char(':') + name;
    switch (field.kind) {
    case SearchKind::Number: {
        bool whole = false;
        const qint64 number = text.toLongLong(&whole);
        if (!whole)
            return false;
        if (match == SearchMatch::Whole) {
            m_conditions << field.column + QStringLiteral(" = ") + param;
            m_params.insert(name, number);
            return true;
        }
        [[fallthrough]];
    }
    case SearchKind::Digits:
        m_conditions << QStringLiteral("CAST(%1 AS VARCHAR(20)) LIKE %2").arg(field.column, param) + likeEscape;
        m_params.insert(name, likePattern(text, match));
        return true;
    case SearchKind::Text:
        if (match == SearchMatch::Whole)
            m_conditions << QStringLiteral("UPPER(%1) = UPPER(%2)").arg(field.column, param);
        else
            m_conditions << QStringLiteral("UPPER(%1) LIKE UPPER(%2)").arg(field.column, param) + likeEscape;
        m_params.insert(name, match == SearchMatch::Whole ? text : likePattern(text, match));
        return true;
    case SearchKind::Exact:
        m_conditions << field.column + QStringLiteral(" = ") + param;
        m_params.insert(name, text);
        return true;
    }
    return false;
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
