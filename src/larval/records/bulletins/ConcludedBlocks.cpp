/*
 * Reads and writes concluded-block rows of zk740009 through one key condition shared by find,
 * changeDate and reopen, bound the same way each time from a ConcludedBlock. conclude wraps the
 * existence check and the insert in a transaction under a lock on the key, so find runs inside it.
 * changeDate and the register's reopen execute through an AsRead, so they act on the row as it was
 * read. The remaining functions build statements for the register screen's look-ups.
 */
#include "larval/records/bulletins/ConcludedBlocks.h"

#include "platform/db/AsRead.h"
#include "platform/db/LockTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::larval::concluded {

namespace {

// Five columns form the key, and every statement using it must bind all five, which bindKey does.
const QString keyCondition = QStringLiteral(
    "where tpidemod = :ptpidemod and nrideser = :pnrideser and nridedis = :pnridedis and nrideaab = :pnrideaab "
    "and cdquactm = :pcdquactm");

void bindKey(vetra::db::Query &q, const ConcludedBlock &key)
{
    // The campaign kind is stored as its number: Survey 1, Treatment 2.
    q.bind(QStringLiteral("ptpidemod"), static_cast<int>(key.kind));
    q.bind(QStringLiteral("pnrideser"), key.campaign);
    q.bind(QStringLiteral("pnridedis"), key.district);
    q.bind(QStringLiteral("pnrideaab"), key.area);
    q.bind(QStringLiteral("pcdquactm"), key.block);
}

} // namespace

std::optional<Found> find(vetra::db::Database &db, const ConcludedBlock &key, vetra::db::AsRead *asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select dtfimqua from zk740009"));
    q.add(keyCondition);
    bindKey(q, key);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // The row's date is captured while the query is still open, so a later change or delete can be
    // checked against it.
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, {QStringLiteral("dtfimqua")});
    return Found{q.field(QStringLiteral("dtfimqua")).asDate()};
}

bool conclude(vetra::db::Database &db, const ConcludedBlock &key, const QDate &date)
{
    // Serialised per block, so two workstations concluding it at once store one row.
    vetra::db::Transaction tx(db);
    vetra::db::lockTable(db, QStringLiteral("zk740009"),
                         {static_cast<int>(key.kind), key.campaign, key.district, key.area, key.block});
    // Already concluded: committing ends the transaction without writing, and false tells the
    // caller nothing was inserted.
    if (find(db, key)) {
        tx.commit();
        return false;
    }
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into zk740009 (tpidemod,nrideser,nridedis,nrideaab,cdquactm,dtfimqua)"));
    q.add(QStringLiteral("values (:ptpidemod,:pnrideser,:pnridedis,:pnrideaab,:pcdquactm,:pdtfimqua)"));
    bindKey(q, key);
    // An invalid date is bound as null.
    q.bind(QStringLiteral("pdtfimqua"), date.isValid() ? QVariant(date) : QVariant());
    q.exec();
    tx.commit();
    return true;
}

void changeDate(vetra::db::Database &db, const ConcludedBlock &key, const QDate &date, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("update zk740009 set dtfimqua = :pdtfimqua"));
    q.add(keyCondition);
    bindKey(q, key);
    q.bind(QStringLiteral("pdtfimqua"), date.isValid() ? QVariant(date) : QVariant());
    asRead.exec(q);
}

qint64 reopen(vetra::db::Database &db, const ConcludedBlock &key)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from zk740009"));
    q.add(keyCondition);
    bindKey(q, key);
    // exec's result is the deleted row count, 0 when the block was not concluded.
    return q.exec();
}

void reopen(vetra::db::Database &db, const ConcludedBlock &key, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from zk740009"));
    q.add(keyCondition);
    bindKey(q, key);
    asRead.exec(q);
}

bool inRegister(vetra::db::Database &db, int area, const QString &block)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select cdquactm from zk740008"));
    q.add(QStringLiteral("where nrideaab = :pnrideaab and cdquactm = :pcdquactm"));
    q.bind(QStringLiteral("pnrideaab"), area);
    q.bind(QStringLiteral("pcdquactm"), block);
    q.open();
    return !q.isEmpty();
}

// Adds to q without clearing it, so the caller passes an empty query. The condition is the same
// five-column key as keyCondition.
void selectDate(db::Query &q, const ConcludedBlock &key)
{
    q.add(QStringLiteral("select dtfimqua from zk740009"));
    q.add(QStringLiteral("where tpidemod = :ptpidemod and nrideser = :pnrideser and nridedis = :pnridedis"));
    q.add(QStringLiteral("and nrideaab = :pnrideaab and cdquactm = :pcdquactm"));
    q.bind(QStringLiteral("ptpidemod"), static_cast<int>(key.kind));
    q.bind(QStringLiteral("pnrideser"), key.campaign);
    q.bind(QStringLiteral("pnridedis"), key.district);
    q.bind(QStringLiteral("pnrideaab"), key.area);
    q.bind(QStringLiteral("pcdquactm"), key.block);
}

QStringList districtAreasLookup()
{
    // Areas are numbered inside their district's thousand: for :pnridedis 3000, the range is 3000
    // to 3999.
    return {QStringLiteral("select dsideaab,nrideaab,nrantaab from zk740030"),
            QStringLiteral("where nrideaab >= :pnridedis"), QStringLiteral("and nrideaab <= :pnridedis + 999"),
            QStringLiteral("order by dsideaab")};
}

QStringList areaByNumberLookup()
{
    return {QStringLiteral("select dsideaab,nrideaab,nridedis from zk740030"),
            QStringLiteral("where nrideaab = :StrParam and nridedis = :pnridedis")};
}

} // namespace vetra::larval::concluded
