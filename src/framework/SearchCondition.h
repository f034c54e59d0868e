#pragma once
// The condition a search puts on its rows: typed text compared with fixed columns, every value
// bound by name, typed "%", "_" and "\" standing for themselves. A value: the search builds it,
// the query it reopens takes its text and values.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace vetra::db {
class Query;
}

namespace vetra::framework {

// How typed text is compared with a column.
enum class SearchMatch { AnyPart, Whole, Start };

// What a column holds. Texts compare without regard to case.
enum class SearchKind {
    // A whole number: Whole by equality of numbers, the other ways on its digits. Any other text
    // is refused.
    Number,
    // A number whose digits are compared with whatever was typed; never refused.
    Digits,
    // Text, without regard to case.
    Text,
    // Text equal to what is stored, whatever the way chosen.
    Exact,
};

struct SearchField
{
    QString caption;
    // From the screen's fixed list, never from the user. Empty: the field puts no condition (an
    // empty choice that lists every row).
    QString column;
    SearchKind kind = SearchKind::Text;
    // Compared this way whatever the filter's way (a code by equality beside a name by part).
    std::optional<SearchMatch> match = std::nullopt;
    // Further columns compared the same way; a row matches when any one of them does (an agent
    // in any of a bulletin's three places).
    QStringList alsoColumns = {};
};

class SearchCondition
{
public:
    // Compares field with text in the given way. False, and nothing added, when a Number field
    // gets text that is not a whole number.
    bool add(const SearchField &field, SearchMatch match, const QString &text);
    // A fixed condition of the screen with its own values, bound under the names it uses.
    void add(const QString &condition, const QVariantMap &params = {});

    bool isEmpty() const { return m_conditions.isEmpty(); }
    // The conditions joined with "and"; empty when there is none.
    QString text() const;
    const QVariantMap &params() const { return m_params; }
    void bindTo(vetra::db::Query &query) const;

    // Typed text as a LIKE pattern for the way chosen: "%", "_" and "\" match only themselves
    // (the statement carries ESCAPE '\').
    static QString likePattern(const QString &text, SearchMatch match);

private:
    QString nextName();
    // One column compared with text, its value bound under a fresh name.
    QString compare(const QString &column, SearchKind kind, SearchMatch match, const QString &text);

    QStringList m_conditions;
    QVariantMap m_params;
    int m_searched = 0;
};

} // namespace vetra::framework
