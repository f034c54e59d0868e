#pragma once
// What a field team holds, derived from the journal and from the dog samples (never read from the
// team's balance row): collars delivered, lost, returned, used on dogs, adjusted and remaining,
// per size, up to a final date.

#include "collars/records/StockMove.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::collars {

struct TeamFigures
{
    Collars delivered; // releases, as stored
    Collars lost;      // losses, as positive numbers whatever sign they were stored with
    Collars returned;
    Collars used;      // samples fitted with a collar on the team's bulletins
    Collars adjusted;

    // Losses, returns and field use always lower it; adjustments always raise it.
    Collars remaining() const { return delivered - lost - returned - used + adjusted; }
};

// The figures of the team leaders of a district up to the end of a final date (23:59): the
// active releases, losses, returns and adjustments dated up to then, and the samples of the
// leaders' bulletins (of every canine inquiry) collected up to then. One aggregated select with
// one row per leader that has a movement or a sample: cdauxsan and, per size (suffix P, M, G),
// entregue, perdida, devolvida, utilizada, ajuste and remanescente. Screens join it as a derived
// table, so a grid of teams costs one statement whatever its number of rows.
class TeamFiguresTable
{
public:
    // With a leader, only that leader's row.
    TeamFiguresTable(int district, const QDate &finalDate, std::optional<int> leader = std::nullopt);

    // The select, to put between parentheses; its parameters start with "pfig".
    QString sql() const;
    void bindTo(vetra::db::Query &query) const;

private:
    int m_district;
    QDate m_finalDate;
    std::optional<int> m_leader;
};

// The figures of team leader `leader` of `district` up to the end of `finalDate`. One statement.
TeamFigures teamFigures(vetra::db::Database &db, int district, int leader, const QDate &finalDate);

} // namespace vetra::collars
