#pragma once
// The read-only walk over the larval bulletins of the current campaign: the coverage areas of a
// district, the city blocks of an area, the bulletins worked in an area (or in one block of it)
// and the inspected or treated units of one bulletin. Each function puts its statement with its
// values bound into an emptied query; the caller opens it.

#include <QString>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Query;
}

namespace vetra::larval {

namespace browsing {

// The larval campaign a module works on: 1 the larval survey, 2 the vector treatment. Other
// modules have no larval bulletins.
enum class Module { None, Survey, Treatment };
Module moduleOf(int vModulo);

// nrideaab, dsideaab of the district's areas, by number.
void areas(vetra::db::Query &query, const QVariant &district);
// cdquactm, Setor CTM, Zona CTM, Setor Censitário of the blocks whose area number is `area`,
// whatever their district, by block.
void blocks(vetra::db::Query &query, const QVariant &area);
// One row per bulletin of the campaign whose header names the area and which has a unit in
// `block` when one is given, by bulletin number. A null area or block finds nothing.
void bulletins(vetra::db::Query &query, Module module, const QVariant &campaign, const QVariant &area,
               const std::optional<QVariant> &block);
// Every column of the bulletin's inspected properties (survey) or treated places (treatment),
// by sequence.
void units(vetra::db::Query &query, Module module, const QVariant &campaign, const QVariant &bulletin);

} // namespace browsing
} // namespace vetra::larval
