/*
 * Reads, numbers, writes and deletes the header rows of zk740011, each keyed by treatment
 * (nridetra) and bulletin number (nrideatt). insertHeader and updateHeader bind their own key and
 * share bindColumns for the other ten parameters, so both statements write the same columns that
 * headerColumns lists. updateHeader and deleteHeader execute through an AsRead captured when the
 * row was shown, so the statement is checked against that state. deleteHeader first checks
 * zk740012 for places of the bulletin, inside the same transaction as the delete. highestBulletin
 * only reports the current maximum; the number to insert is chosen by the caller and passed to
 * insertHeader.
 */
#include "larval/records/bulletins/TreatmentBulletin.h"

#include "larval/records/bulletins/LarvalCommon.h"
#include "platform/db/AsRead.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::larval::treatment {

namespace {

// Binds every non-key parameter the insert and the update share; the key parameters are bound by
// each caller, because the insert takes the bulletin from its number argument and the update from
// header.bulletin.
void bindColumns(vetra::db::Query &q, vetra::db::Database &db, const Header &h)
{
    q.bind(QStringLiteral("pnridedis"), h.district);
    q.bind(QStringLiteral("ptpidetra"), h.type);
    q.bind(QStringLiteral("pnrideaab"), h.area);
    q.bind(QStringLiteral("pcdauxsan"), h.agent);
    q.bind(QStringLiteral("pnridetur"), h.crew);
    q.bind(QStringLiteral("pcdsupatt"), h.supervisor);
    q.bind(QStringLiteral("pnridesep"), h.week);
    // An invalid QDate, such as a default-constructed one, is bound as a null QVariant, so an
    // unset work date reaches the column as null.
    q.bind(QStringLiteral("pdtreaatt"), h.date.isValid() ? QVariant(h.date) : QVariant());
    q.bind(QStringLiteral("pcddigatt"), h.typist);
    // The typing date is always taken from typingDate(db) and h.typed is ignored, so every insert
    // and every update restamps dtdigatt.
    q.bind(QStringLiteral("pdtdigatt"), typingDate(db));
}

} // namespace

// The maximum is taken within one treatment, so bulletin numbers are counted separately for each
// treatment.
qint64 highestBulletin(vetra::db::Database &db, int treatment)
{
    return vetra::db::readHighestKey(db, QStringLiteral("select max(nrideatt) from zk740011 where nridetra = :pnridetra"),
                                     {{QStringLiteral("pnridetra"), treatment}});
}

void insertHeader(vetra::db::Database &db, const Header &header, qint64 number)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into zk740011 (nridetra,nrideatt,nridedis,tpidetra,"));
    q.add(QStringLiteral("nrideaab,cdauxsan,nridetur,cdsupatt,nridesep,dtreaatt,cddigatt,dtdigatt)"));
    q.add(QStringLiteral("values (:pnridetra,:pnrideatt,:pnridedis,:ptpidetra,"));
    q.add(QStringLiteral(":pnrideaab,:pcdauxsan,:pnridetur,:pcdsupatt,:pnridesep,:pdtreaatt,:pcddigatt,:pdtdigatt)"));
    q.bind(QStringLiteral("pnridetra"), header.treatment);
    // The key comes from number, not header.bulletin, so a caller retrying with another number can
    // reuse the same header.
    q.bind(QStringLiteral("pnrideatt"), number);
    bindColumns(q, db, header);
    q.exec();
}

void updateHeader(vetra::db::Database &db, const Header &header, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("update zk740011 set nridedis = :pnridedis, tpidetra = :ptpidetra,"));
    q.add(QStringLiteral("nrideaab = :pnrideaab, cdauxsan = :pcdauxsan, nridetur = :pnridetur,"));
    q.add(QStringLiteral("cdsupatt = :pcdsupatt, nridesep = :pnridesep, dtreaatt = :pdtreaatt, cddigatt = :pcddigatt,"));
    q.add(QStringLiteral("dtdigatt = :pdtdigatt"));
    q.add(QStringLiteral("where nridetra = :pnridetra and nrideatt = :pnrideatt"));
    q.bind(QStringLiteral("pnridetra"), header.treatment);
    q.bind(QStringLiteral("pnrideatt"), header.bulletin);
    bindColumns(q, db, header);
    // Executed through asRead instead of q.exec, so the as-read check on the row applies to this
    // update.
    asRead.exec(q);
}

// Keep this list in step with bindColumns: these are the ten columns the insert and the update
// write besides the two key columns.
QStringList headerColumns()
{
    return {QStringLiteral("nridedis"), QStringLiteral("tpidetra"), QStringLiteral("nrideaab"), QStringLiteral("cdauxsan"),
            QStringLiteral("nridetur"), QStringLiteral("cdsupatt"), QStringLiteral("nridesep"), QStringLiteral("dtreaatt"),
            QStringLiteral("cddigatt"), QStringLiteral("dtdigatt")};
}

// Reads by the full key; no row gives nullopt. No AsRead is captured here, so a screen that will
// update needs its own.
std::optional<Header> readHeader(vetra::db::Database &db, int treatment, int bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select * from zk740011"));
    q.add(QStringLiteral("where nridetra = :pnridetra and nrideatt = :pnrideatt"));
    q.bind(QStringLiteral("pnridetra"), treatment);
    q.bind(QStringLiteral("pnrideatt"), bulletin);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    Header h;
    h.treatment = treatment;
    h.bulletin = bulletin;
    // Each column is read by name, so the column order of select * does not matter.
    h.district = q.field(QStringLiteral("nridedis")).asInt();
    h.type = q.field(QStringLiteral("tpidetra")).asString();
    h.area = q.field(QStringLiteral("nrideaab")).asInt();
    h.agent = q.field(QStringLiteral("cdauxsan")).asInt();
    h.crew = q.field(QStringLiteral("nridetur")).asInt();
    h.supervisor = q.field(QStringLiteral("cdsupatt")).asInt();
    h.week = q.field(QStringLiteral("nridesep")).asInt();
    h.date = q.field(QStringLiteral("dtreaatt")).asDate();
    h.typist = q.field(QStringLiteral("cddigatt")).asInt();
    h.typed = q.field(QStringLiteral("dtdigatt")).asDate();
    return h;
}

bool hasPlaces(vetra::db::Database &db, int treatment, int bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select nrideloc from zk740012"));
    q.add(QStringLiteral("where nridetra = :pnridetra and nrideatt = :pnrideatt"));
    // One row is enough to answer whether any place exists.
    q.add(QStringLiteral("limit 1"));
    q.bind(QStringLiteral("pnridetra"), treatment);
    q.bind(QStringLiteral("pnrideatt"), bulletin);
    q.open();
    return !q.isEmpty();
}

bool deleteHeader(vetra::db::Database &db, int treatment, int bulletin, const vetra::db::AsRead &asRead)
{
    // The place check and the delete share this transaction; returning false happens before
    // anything is written or committed.
    vetra::db::Transaction tx(db);
    if (hasPlaces(db, treatment, bulletin))
        return false;
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from zk740011 where nridetra = :pnridetra and nrideatt = :pnrideatt"));
    q.bind(QStringLiteral("pnridetra"), treatment);
    q.bind(QStringLiteral("pnrideatt"), bulletin);
    asRead.exec(q);
    tx.commit();
    return true;
}

// Only composes and binds the statement; the caller opens q. The bulletin is taken as a QVariant
// and bound unchanged.
void selectHeaderRow(db::Query &q, int treatment, const QVariant &bulletin)
{
    q.add(QStringLiteral("select * from zk740011 where nridetra = :pnridetra and nrideatt = :pnrideatt"));
    q.bind(QStringLiteral("pnridetra"), treatment);
    q.bind(QStringLiteral("pnrideatt"), bulletin);
}

} // namespace vetra::larval::treatment
