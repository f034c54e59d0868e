#pragma once
// The address look-ups of the canine screens that type an address (the sample page and the
// human-case register): blocks and their sectors, streets by code, the city's areas and the
// street types.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::canine_survey {

class AddressLists
{
public:
    // The sectors (nrsetctm) of the district's block in that area.
    static QList<QVariant> sectorsOfBlock(vetra::db::Database &db, int district, const QVariant &area,
                                          const QString &block);
    // The distinct sector and area pairs (nrsetctm, nrideaab trimmed) of the block in the district.
    static QList<std::pair<QVariant, QString>> blockInDistrict(vetra::db::Database &db, int district,
                                                               const QString &block);
    // Opens the street of that code with its active official neighbourhood (NUM_LOGR,
    // NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NOM_BAIR).
    static void openStreetByCode(vetra::db::Query &streets, qlonglong code);
    // Opens the city's areas (DES_AREA_ABRN, COD_AREA_ABRN) by code: of one health district
    // (1 to 9) or all.
    static void openCityAreas(vetra::db::Query &areas, std::optional<int> healthDistrict);
    // Opens the street types (Tip_logr, Des_tip_logr) by name.
    static void openStreetTypes(vetra::db::Query &types);
    // Opens the blocks (nrideaab, cdquactm) of the area the user may see, by block.
    static void openAreaBlocks(vetra::db::Query &blocks, const QVariant &area);
};

} // namespace vetra::canine_survey
