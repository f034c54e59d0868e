#pragma once
// The collar figures of the canine-survey search's second status bar: what the district and the
// staff member named in the filters received, lost, returned, used on dogs, had adjusted and
// still hold, per size, read from the collar journal and the samples. Three statements.

#include "collars/records/StockMove.h"

#include <QStringList>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

struct CanineSearchFilter;
struct SearchUser;
class CanineSearchStatement;

struct SearchCollarFigures
{
    // Within the search's dates; nullopt when the journal has no row of that operation.
    std::optional<vetra::collars::Collars> delivered; // as stored
    std::optional<vetra::collars::Collars> lost;      // absolute values from here on
    std::optional<vetra::collars::Collars> returned;
    std::optional<vetra::collars::Collars> adjusted;
    // Samples of the search (of any inquiry) fitted with a collar.
    vetra::collars::Collars used;
    // Up to the end date: delivered - lost - returned - used + adjusted.
    vetra::collars::Collars remaining;
};

// Throws DbError.
SearchCollarFigures searchCollarFigures(vetra::db::Database &db, const CanineSearchFilter &filter,
                                        const SearchUser &user, const CanineSearchStatement &statement);

// The six panel texts, in the bar's order.
QStringList collarPanels(const SearchCollarFigures &figures);

} // namespace vetra::canine_survey
