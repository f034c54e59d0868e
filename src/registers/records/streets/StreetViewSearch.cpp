/*
 * Keeps a search over padrao.PesquisaLograd as a value: each factory sets the mode and the typed
 * name or code, and run rebuilds the whole statement from them each time, so the same value can be
 * rerun in another order. Typed text becomes a LIKE pattern through SearchCondition::likePattern.
 */
#include "registers/records/streets/StreetViewSearch.h"

#include "framework/SearchCondition.h"
#include "platform/db/Query.h"

namespace vetra::registers {

StreetViewSearch StreetViewSearch::byNamePrefix(const QString &typed)
{
    StreetViewSearch s;
    s.m_by = By::NamePrefix;
    s.m_name = typed;
    return s;
}

StreetViewSearch StreetViewSearch::byCode(qint64 code)
{
    StreetViewSearch s;
    s.m_by = By::Code;
    s.m_code = code;
    return s;
}

StreetViewSearch StreetViewSearch::byNameContaining(const QString &typed)
{
    StreetViewSearch s;
    s.m_by = By::NameContaining;
    s.m_name = typed;
    return s;
}

const QStringList &StreetViewSearch::orderColumns()
{
    static const QStringList columns{QStringLiteral("NUM_LOGR"), QStringLiteral("TIP_LOGR"),
                                     QStringLiteral("NOM_LOGR"), QStringLiteral("NOM_BAIR")};
    return columns;
}

void StreetViewSearch::run(db::Query &query, const QString &orderBy) const
{
    // Closing and clearing first makes a rerun start from an empty statement instead of appending
    // to the last one.
    query.close();
    query.clear();
    query.add(QStringLiteral("select NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NOM_BAIR"));
    query.add(QStringLiteral("from padrao.PesquisaLograd"));
    if (m_by == By::NamePrefix) {
        // UPPER on both sides makes the match ignore case.
        query.add(QStringLiteral("where UPPER(NOM_LOGR) like UPPER(:pnome) escape '\\'"));
        query.bind(QStringLiteral("pnome"), prefixPattern(m_name));
    } else if (m_by == By::NameContaining) {
        query.add(QStringLiteral("where UPPER(NOM_LOGR) like UPPER(:pnome) escape '\\' and ind_bair_cord = 'N'"));
        query.bind(QStringLiteral("pnome"), containsPattern(m_name));
    } else {
        query.add(QStringLiteral("where NUM_LOGR = :pcodigo"));
        query.bind(QStringLiteral("pcodigo"), m_code);
    }
    // orderBy is trimmed and uppercased before the look-up: " nom_logr" gives index 2 and "order
    // by NOM_LOGR, NUM_SEQU_LOGR"; an unknown name adds no order clause, and only the list's own
    // text ever reaches the statement.
    const qsizetype i = orderColumns().indexOf(orderBy.trimmed().toUpper());
    if (i >= 0)
        query.add(QStringLiteral("order by ") + orderColumns().at(i) + QStringLiteral(", NUM_SEQU_LOGR"));
    query.open();
}

QString StreetViewSearch::prefixPattern(const QString &text)
{
    // Trimming first means "  rua " is searched as "rua".
    return framework::SearchCondition::likePattern(text.trimmed(), framework::SearchMatch::Start);
}

QString StreetViewSearch::containsPattern(const QString &text)
{
    return framework::SearchCondition::likePattern(text.trimmed(), framework::SearchMatch::AnyPart);
}

} // namespace vetra::registers
