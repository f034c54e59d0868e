#pragma once
// The treated places of a treatment bulletin (zk740012), the addresses of the pending ones
// (zk740013) and the rescue that settles such an address. A place, its address, the settling of
// a rescue's origin and the block it concludes are saved together in one transaction. A place
// and its address read before are changed or deleted only as they were read: another user's
// change since throws DbError::rowChanged and nothing of the save is written.

#include "larval/records/bulletins/ConcludedBlocks.h"
#include "platform/db/AsRead.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::larval::treatment {

struct Place
{
    int treatment = 0; // nridetra
    int bulletin = 0;  // nrideatt
    int place = 0;     // nrideloc
    QString block;     // as stored: paddedBlock()
    QString unitType;  // tpuniloc as stored
    int larvicide = 0;
    int adulticide = 0;
    int pendency = 0;  // Pendency item index: 0 none, 1 refused, 2 closed
};

// The address of a pending place.
struct Address
{
    int street = 0;    // nridelog: cdidelgr of zsci0090
    int number = 0;    // nrendent
    QString complement;
    QString situation; // tpsitent as read: "R", "F", or "S" once settled
};

// The earlier bulletin and place a rescue bulletin's place went back to.
struct Origin
{
    int bulletin = 0;
    int place = 0;
};

// The next place number of the bulletin: the highest + 1, 1 when it has none.
int nextPlace(vetra::db::Database &db, int treatment, int bulletin);
// asRead, when given, gets the row's written columns as read (placeColumns(), addressColumns()).
std::optional<Place> readPlace(vetra::db::Database &db, int treatment, int bulletin, int place,
                               vetra::db::AsRead *asRead = nullptr);
std::optional<Address> readAddress(vetra::db::Database &db, int treatment, int bulletin, int place,
                                   vetra::db::AsRead *asRead = nullptr);
QStringList placeColumns();
QStringList addressColumns();

// Where a rescue's origin stands: no address row, an address still pending, or one settled.
enum class OriginState { Missing, Pending, Settled };
OriginState originState(vetra::db::Database &db, int treatment, const Origin &origin);

struct PlaceSave
{
    Place place;
    // The address of a pending place; not used when the place has no pendency.
    Address address;
    // Inserting a place of a rescue bulletin: the origin address it settles.
    std::optional<Origin> rescue;
    // The block the place concludes (kind 2 of the treatment), with the bulletin's work date.
    std::optional<ConcludedBlock> concludes;
    QDate concludedOn;
    // Changing a place: the place and its address as they were read (no address: it had none).
    vetra::db::AsRead placeAsRead;
    std::optional<vetra::db::AsRead> addressShown;
};

enum class SaveResult { Saved, OriginMissing, OriginSettled };

// Inserts the place and, when it is pending, its address with the pendency's letter; a rescue
// settles its origin, which must still be pending; a concluded block is recorded unless it is
// already. All or nothing: a refused origin or an engine error (DbError, rethrown) leaves
// nothing written.
SaveResult insertPlace(vetra::db::Database &db, const PlaceSave &save);
// Changes the place. A pending place's address is written (inserted when missing); its
// situation becomes the pendency's letter, except that a settled address whose pendency did not
// change stays settled. A place changed to no pendency loses its address row. All or nothing.
void updatePlace(vetra::db::Database &db, const PlaceSave &save);
// Deletes the place with its address row, both as read, in one transaction; concluded blocks stay.
void deletePlace(vetra::db::Database &db, int treatment, int bulletin, int place, const vetra::db::AsRead &placeAsRead,
                 const std::optional<vetra::db::AsRead> &addressShown);

} // namespace vetra::larval::treatment
