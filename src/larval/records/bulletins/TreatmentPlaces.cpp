/*
 * Stores the treated places of a bulletin in zk740012 and the addresses of pending places in
 * zk740013, both keyed by treatment, bulletin and place number through placeKey and bindKey.
 * insertPlace and updatePlace each open one locking transaction. In it they write the place, then
 * its address through writeAddress or removeAddress, then, for a rescue, settle the origin
 * address, and last record a concluded block through concluded::conclude. Commit is the final
 * step, so an early return or a thrown error leaves the transaction uncommitted. readPlace and
 * readAddress can capture AsRead values over placeColumns and addressColumns, which later updates
 * and deletes execute through.
 */
#include "larval/records/bulletins/TreatmentPlaces.h"

#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::larval::treatment {

namespace {

// Shared where clause for the three-part key; bindKey binds the three parameters it names.
const QString placeKey =
    QStringLiteral("where nridetra = :pnridetra and nrideatt = :pnrideatt and nrideloc = :pnrideloc");

void bindKey(vetra::db::Query &q, int treatment, int bulletin, int place)
{
    q.bind(QStringLiteral("pnridetra"), treatment);
    q.bind(QStringLiteral("pnrideatt"), bulletin);
    q.bind(QStringLiteral("pnrideloc"), place);
}

// The pendency index is stored as its code through Pendency::stored; readPlace maps the code back
// with Pendency::indexOf.
void bindPlace(vetra::db::Query &q, const Place &p)
{
    bindKey(q, p.treatment, p.bulletin, p.place);
    q.bind(QStringLiteral("pcdquactm"), p.block);
    q.bind(QStringLiteral("ptpuniloc"), p.unitType);
    q.bind(QStringLiteral("pqtlarloc"), p.larvicide);
    q.bind(QStringLiteral("pqtaduloc"), p.adulticide);
    q.bind(QStringLiteral("pcdpenloc"), Pendency::stored(p.pendency));
}

// Inserts or rewrites the address row of a pending place with the given situation; shown, when
// given, is the address as the screen read it, which the row must still be.
void writeAddress(vetra::db::Database &db, const Place &p, const Address &a, const QString &situation,
                  const std::optional<vetra::db::AsRead> *shown = nullptr)
{
    // Whether the row exists is read again now rather than taken from shown, so the choice of
    // insert or update follows the table as it is.
    const bool exists = readAddress(db, p.treatment, p.bulletin, p.place).has_value();
    // With shown given, the row existing now must match whether it existed when shown. For
    // example, the screen saw no address (empty shown) but a row exists now, so another user
    // inserted one and rowChanged is thrown before anything is written. Without shown, as from
    // insertPlace, there is no such check.
    if (shown && exists != shown->has_value())
        throw vetra::db::DbError::rowChanged(db.alias(), QStringLiteral("zk740013"));
    vetra::db::Query q(db);
    if (!exists) {
        q.add(QStringLiteral("insert into zk740013 (nridetra,nrideatt,nrideloc,nridelog,nrendent,dscoment,tpsitent)"));
        q.add(QStringLiteral("values (:pnridetra,:pnrideatt,:pnrideloc,:pnridelog,:pnrendent,:pdscoment,:ptpsitent)"));
    } else {
        q.add(QStringLiteral("update zk740013 set nridelog=:pnridelog,nrendent=:pnrendent,dscoment=:pdscoment,"));
        q.add(QStringLiteral("tpsitent=:ptpsitent"));
        q.add(placeKey);
    }
    bindKey(q, p.treatment, p.bulletin, p.place);
    q.bind(QStringLiteral("pnridelog"), a.street);
    q.bind(QStringLiteral("pnrendent"), a.number);
    q.bind(QStringLiteral("pdscoment"), a.complement);
    q.bind(QStringLiteral("ptpsitent"), situation);
    // Only an update of an existing row runs through the as-read check; an insert, or any write
    // without shown, runs plainly.
    if (exists && shown)
        (*shown)->exec(q);
    else
        q.exec();
}

// The address of a place, as it was shown: gone already or changed since is another user's.
void removeAddress(vetra::db::Database &db, int treatment, int bulletin, int place,
                   const std::optional<vetra::db::AsRead> &shown)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from zk740013"));
    q.add(placeKey);
    bindKey(q, treatment, bulletin, place);
    // With shown, the delete runs against the row as read.
    if (shown) {
        shown->exec(q);
    } else if (q.exec() != 0) {
        throw vetra::db::DbError::rowChanged(db.alias(), q.sql());
    }
}

void concludeBlock(vetra::db::Database &db, const PlaceSave &save)
{
    // Records the block only when save.concludes is set, dated with save.concludedOn.
    if (save.concludes)
        concluded::conclude(db, *save.concludes, save.concludedOn);
}

} // namespace

int nextPlace(vetra::db::Database &db, int treatment, int bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select max(nrideloc) from zk740012"));
    q.add(QStringLiteral("where nridetra = :pnridetra and nrideatt = :pnrideatt"));
    q.bind(QStringLiteral("pnridetra"), treatment);
    q.bind(QStringLiteral("pnrideatt"), bulletin);
    q.open();
    // An empty result gives 1; otherwise the maximum plus one. For example, places 1, 2 and 5 give
    // 6, so gaps are not reused.
    return q.isEmpty() ? 1 : q.field(0).asInt() + 1;
}

QStringList placeColumns()
{
    // Keep in step with bindPlace and the update in updatePlace: an AsRead taken by readPlace
    // covers these columns.
    return {QStringLiteral("cdquactm"), QStringLiteral("tpuniloc"), QStringLiteral("qtlarloc"), QStringLiteral("qtaduloc"),
            QStringLiteral("cdpenloc")};
}

QStringList addressColumns()
{
    return {QStringLiteral("nridelog"), QStringLiteral("nrendent"), QStringLiteral("dscoment"), QStringLiteral("tpsitent")};
}

std::optional<Place> readPlace(vetra::db::Database &db, int treatment, int bulletin, int place, vetra::db::AsRead *asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select * from zk740012"));
    q.add(placeKey);
    bindKey(q, treatment, bulletin, place);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, placeColumns());
    Place p;
    p.treatment = treatment;
    p.bulletin = bulletin;
    p.place = place;
    p.block = q.field(QStringLiteral("cdquactm")).asString().trimmed();
    p.unitType = q.field(QStringLiteral("tpuniloc")).asString();
    // The quantities are read as doubles and rounded, for example 2.5 becomes 3.
    p.larvicide = qRound(q.field(QStringLiteral("qtlarloc")).asDouble());
    p.adulticide = qRound(q.field(QStringLiteral("qtaduloc")).asDouble());
    p.pendency = Pendency::indexOf(q.field(QStringLiteral("cdpenloc")).asVariant());
    return p;
}

std::optional<Address> readAddress(vetra::db::Database &db, int treatment, int bulletin, int place,
                                   vetra::db::AsRead *asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select * from zk740013"));
    q.add(placeKey);
    bindKey(q, treatment, bulletin, place);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, addressColumns());
    Address a;
    a.street = q.field(QStringLiteral("nridelog")).asInt();
    a.number = q.field(QStringLiteral("nrendent")).asInt();
    a.complement = q.field(QStringLiteral("dscoment")).asString();
    a.situation = q.field(QStringLiteral("tpsitent")).asString().trimmed();
    return a;
}

OriginState originState(vetra::db::Database &db, int treatment, const Origin &origin)
{
    // Missing when there is no address row. Settled only when the situation equals
    // Pendency::settled(); any other situation counts as Pending.
    const std::optional<Address> a = readAddress(db, treatment, origin.bulletin, origin.place);
    if (!a)
        return OriginState::Missing;
    return a->situation == Pendency::settled() ? OriginState::Settled : OriginState::Pending;
}

SaveResult insertPlace(vetra::db::Database &db, const PlaceSave &save)
{
    const Place &p = save.place;
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // The origin is checked before the insert, so a refused origin returns before anything is
    // written.
    if (save.rescue) {
        const OriginState state = originState(db, p.treatment, *save.rescue);
        if (state != OriginState::Pending)
            return state == OriginState::Missing ? SaveResult::OriginMissing : SaveResult::OriginSettled;
    }
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into zk740012 (nridetra,nrideatt,nrideloc,cdquactm,tpuniloc,qtlarloc,qtaduloc,cdpenloc)"));
    q.add(QStringLiteral("values (:pnridetra,:pnrideatt,:pnrideloc,:pcdquactm,:ptpuniloc,:pqtlarloc,:pqtaduloc,:pcdpenloc)"));
    bindPlace(q, p);
    q.exec();
    // Pendency 0 means none, so only pending places get an address row, with Pendency::situation
    // as its situation. No shown is passed, so no as-read check applies.
    if (p.pendency != 0)
        writeAddress(db, p, save.address, Pendency::situation(p.pendency));
    if (save.rescue) {
        // Only a pending address is settled: another workstation's rescue of the same origin
        // that committed first leaves nothing to settle here.
        vetra::db::Query settle(db);
        settle.add(QStringLiteral("update zk740013 set tpsitent = :ptpsitent"));
        settle.add(placeKey);
        settle.add(QStringLiteral("and tpsitent <> :ptpsitent"));
        bindKey(settle, p.treatment, save.rescue->bulletin, save.rescue->place);
        settle.bind(QStringLiteral("ptpsitent"), Pendency::settled());
        // Exactly one row must change. Zero means the origin stopped being pending after
        // originState, and returning before commit leaves the place and address just written
        // uncommitted.
        if (settle.exec() != 1)
            return SaveResult::OriginSettled;
    }
    concludeBlock(db, save);
    tx.commit();
    return SaveResult::Saved;
}

void updatePlace(vetra::db::Database &db, const PlaceSave &save)
{
    const Place &p = save.place;
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // Read before the update, so before holds the pendency stored until now for the keepsSettled
    // test.
    const std::optional<Place> before = readPlace(db, p.treatment, p.bulletin, p.place);
    vetra::db::Query q(db);
    q.add(QStringLiteral("update zk740012 set cdquactm=:pcdquactm,"));
    q.add(QStringLiteral("tpuniloc=:ptpuniloc,qtlarloc=:pqtlarloc,qtaduloc=:pqtaduloc,cdpenloc=:pcdpenloc"));
    q.add(placeKey);
    bindPlace(q, p);
    save.placeAsRead.exec(q);
    if (p.pendency == 0) {
        // A place changed to no pendency loses its address, checked against the address as shown.
        removeAddress(db, p.treatment, p.bulletin, p.place, save.addressShown);
    } else {
        const std::optional<Address> address = readAddress(db, p.treatment, p.bulletin, p.place);
        // Example: an address at "S" whose pendency was 1 and stays 1 keeps "S". If the pendency
        // changes from 1 to 2, the address takes Pendency::situation(2) and is no longer settled.
        const bool keepsSettled = address && address->situation == Pendency::settled() && before
                                  && before->pendency == p.pendency;
        writeAddress(db, p, save.address, keepsSettled ? Pendency::settled() : Pendency::situation(p.pendency),
                     &save.addressShown);
    }
    concludeBlock(db, save);
    tx.commit();
}

void deletePlace(vetra::db::Database &db, int treatment, int bulletin, int place, const vetra::db::AsRead &placeAsRead,
                 const std::optional<vetra::db::AsRead> &addressShown)
{
    // The address is deleted before the place, and both deletes sit in this transaction. Concluded
    // blocks are not touched.
    vetra::db::Transaction tx(db);
    removeAddress(db, treatment, bulletin, place, addressShown);
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from zk740012"));
    q.add(placeKey);
    bindKey(q, treatment, bulletin, place);
    placeAsRead.exec(q);
    tx.commit();
}

} // namespace vetra::larval::treatment
