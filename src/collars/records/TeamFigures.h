#pragma once
// What a field team holds, derived from the journal and from the dog samples (never read from the
// team's balance row): collars delivered, lost, returned, used on dogs, adjusted and remaining,
// per size, up to a final date.

#include "collars/records/StockMove.h"

#include <QDate>

namespace vetra::db {
class Database;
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

// The figures of team leader `leader` of `district` up to the end of `finalDate` (23:59): the
// active releases, losses, returns and adjustments dated up to then, and the samples of the
// leader's bulletins (of every canine inquiry) collected up to then. One statement.
TeamFigures teamFigures(vetra::db::Database &db, int district, int leader, const QDate &finalDate);

} // namespace vetra::collars
