#pragma once
// The blocks concluded within a larval campaign (zk740009): one row per campaign kind, campaign,
// district, area and block, with the conclusion date. The treated-places screen and the
// concluded-blocks register write them; writers look for the row before inserting it.

#include "larval/records/bulletins/LarvalCommon.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::larval {

struct ConcludedBlock
{
    CampaignKind kind = CampaignKind::Survey;
    int campaign = 0; // nridepes for a survey, nridetra for a treatment
    int district = 0;
    int area = 0;
    QString block;    // as stored: paddedBlock()
};

namespace concluded {

// Whether the block is concluded in the campaign, and its conclusion date (null when the row
// holds none).
struct Found
{
    QDate date;
};
// asRead, when given, gets the row's date (dtfimqua) as read.
std::optional<Found> find(vetra::db::Database &db, const ConcludedBlock &key, vetra::db::AsRead *asRead = nullptr);
// Sets q, for the register to open and show, on the conclusion date of the block.
void selectDate(vetra::db::Query &q, const ConcludedBlock &key);
// The statements of the register's area look-up, with :pnridedis the district's code: the areas
// numbered within the district's thousand, by name; the area of the number typed (:StrParam).
QStringList districtAreasLookup();
QStringList areaByNumberLookup();

// Inserts the row unless it is there; true when it inserted. A null date is refused by the
// engine (the column may be null, the register's check is the screen's).
bool conclude(vetra::db::Database &db, const ConcludedBlock &key, const QDate &date);
// Sets the conclusion date of the row as it was read (its date): another user's change or
// delete since throws DbError::rowChanged.
void changeDate(vetra::db::Database &db, const ConcludedBlock &key, const QDate &date, const vetra::db::AsRead &asRead);
// Deletes the row (reopens the block) whatever it holds, as the places' rules do; the rows
// deleted.
qint64 reopen(vetra::db::Database &db, const ConcludedBlock &key);
// The register's delete: the row as it was read.
void reopen(vetra::db::Database &db, const ConcludedBlock &key, const vetra::db::AsRead &asRead);

// Whether the block register (zk740008) has the block in an area of that number, whatever its
// district.
bool inRegister(vetra::db::Database &db, int area, const QString &block);

} // namespace concluded
} // namespace vetra::larval
