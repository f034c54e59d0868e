#pragma once
// The epidemiological weeks of zk740007, as the bulletins need them: the week a day worked
// falls in, whose label the bulletin copies. Both ends of a week's period belong to it. The
// register keeps periods from overlapping, so a day has at most one week.

#include <QDate>
#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::registers {

struct EpiWeek
{
    int year = 0;   // nrideano
    int number = 0; // nridesep
    QDate first;    // dtinisep
    QDate last;     // dtfimsep
    QString label;  // dsidesep

    // The week whose period contains date, or none (also for a null date).
    static std::optional<EpiWeek> ofDate(vetra::db::Database &db, const QDate &date);
    // A stored week whose period shares at least one day with first..last, or none.
    static std::optional<EpiWeek> overlapping(vetra::db::Database &db, const QDate &first, const QDate &last);
    // Stores week unless a stored week shares a day with its period; answers that week (and
    // stores nothing) when one does. The check and the insert run in one transaction under
    // the table's lock, so two workstations saving meeting weeks at once cannot both pass.
    // Throws DbError when the engine refuses the row (a repeated year and number, say).
    static std::optional<EpiWeek> insertUnlessOverlapping(vetra::db::Database &db, const EpiWeek &week);
};

} // namespace vetra::registers
