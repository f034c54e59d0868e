#pragma once
// The typist productivity list of the spraying bulletins (551): one row per bulletin with its
// typing and change dates and the number of its sprayed houses, by operation, district and typist.

#include "platform/report/MemoryTable.h"

#include <QDate>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

struct TypistProductivityFilter
{
    std::optional<int> operation; // none: every operation
    std::optional<int> district;  // none: every district
    // Bulletins typed (datdigi) from the first day to the end of the last.
    QDate from;
    QDate to;
    // A district user's own district (0: central level); it lists only that district's bulletins.
    int ownDistrict = 0;
};

// The rows, by operation, district, typist and bulletin. Fields: descricao_operacao (the whole
// operation number, " - " and its description), num_idto_oper, numbole, nridedis, descricao_distrito,
// areabrg, datborr, numdigi, datdigi, nmauxsan, modificadoPor, modificadiEm, Desc_modificadoPor,
// qt_item. An operation without bulletins in the selection gives one row without a bulletin.
vetra::report::MemoryTable typistProductivityRows(vetra::db::Database &db, const TypistProductivityFilter &filter);

} // namespace vetra::spraying
