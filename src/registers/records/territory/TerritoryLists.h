#pragma once
// What the territorial registers list: a district's coverage areas, the districts a census
// register offers, the census areas of an inquiry for their report and a year's epidemiological
// weeks.

#include <QVariant>

namespace vetra::db {
class Query;
}

namespace vetra::registers {

class TerritoryLists
{
public:
    // nrideaab, dsideaab, nrantaab, tmideaab of the district's areas, by number (opened).
    static void openDistrictAreas(vetra::db::Query &query, int district);
    // codJVX, Descricao of the nine districts (1000 to 9000), or of the one district given, by
    // code (opened).
    static void openCensusDistricts(vetra::db::Query &query, const QVariant &onlyDistrict);
    // The census areas of the inquiry with their district's name (DescDistrito), grouped by
    // district and by code (opened).
    static void openCensusAreas(vetra::db::Query &query, int numInca);
    // The year's weeks (every column of ZK740007) by week (not opened).
    static void selectWeeksOfYear(vetra::db::Query &query, int year);
};

} // namespace vetra::registers
