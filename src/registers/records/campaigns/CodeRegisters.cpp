/*
 * Fixed statements for two code tables, each holding a number and a description: ZK740020 for
 * depots and ZK740021 for control actions. Depots::highest gives the last depot number for the
 * caller to increment. Control actions have no such method, so their number comes from the caller.
 * Update and remove of both run through AsRead.
 */
#include "registers/records/campaigns/CodeRegisters.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::registers {

qint64 Depots::highest(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    // Reads every depot in number order and takes the number on the last row. With depots 1, 2 and
    // 5 this gives 5, so the next depot becomes 6.
    q.add(QStringLiteral("select * from ZK740020 order by nridedep"));
    q.open();
    q.last();
    // An empty table gives 0 here instead of a field read from no row.
    return q.isEmpty() ? 0 : q.field(QStringLiteral("nridedep")).asInt64();
}

void Depots::insert(vetra::db::Database &db, qint64 number, const QString &description)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into ZK740020 (nridedep,dsidedep)"));
    q.add(QStringLiteral("values (:pnridedep,:pdsidedep)"));
    q.bind(QStringLiteral("pnridedep"), number);
    q.bind(QStringLiteral("pdsidedep"), description);
    q.exec();
}

void Depots::update(vetra::db::Database &db, int number, const QString &description, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("update ZK740020 set dsidedep = :pdsidedep"));
    q.add(QStringLiteral(" where nridedep =:pnridedep"));
    q.bind(QStringLiteral("pdsidedep"), description);
    q.bind(QStringLiteral("pnridedep"), number);
    asRead.exec(q);
}

void Depots::remove(vetra::db::Database &db, int number, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from ZK740020 where nridedep = :pnridedep"));
    q.bind(QStringLiteral("pnridedep"), number);
    asRead.exec(q);
}

void Depots::selectByNumber(vetra::db::Query &query, int number)
{
    query.add(QStringLiteral("select * from ZK740020"));
    query.add(QStringLiteral("where Nridedep = :pNridedep"));
    query.bind(QStringLiteral("pNridedep"), number);
}

// The number is written exactly as given. Unlike depots, nothing here derives it.
void ControlActions::insert(vetra::db::Database &db, int number, const QString &description)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into ZK740021 (nridezoo,dsidezoo)"));
    q.add(QStringLiteral("values (:pnridezoo,:pdsidezoo)"));
    q.bind(QStringLiteral("pnridezoo"), number);
    q.bind(QStringLiteral("pdsidezoo"), description);
    q.exec();
}

void ControlActions::update(vetra::db::Database &db, int number, const QString &description,
                            const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("update ZK740021 set dsidezoo = :pdsidezoo"));
    q.add(QStringLiteral("where nridezoo = :pnridezoo"));
    q.bind(QStringLiteral("pdsidezoo"), description);
    q.bind(QStringLiteral("pnridezoo"), number);
    asRead.exec(q);
}

void ControlActions::remove(vetra::db::Database &db, int number, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from ZK740021 where nridezoo = :pnridezoo"));
    q.bind(QStringLiteral("pnridezoo"), number);
    asRead.exec(q);
}

// The statement is left unopened for the caller, with the number bound as :pnridezoo.
void ControlActions::selectByNumber(vetra::db::Query &query, int number)
{
    query.add(QStringLiteral("select * from ZK740021 where nridezoo = :pnridezoo"));
    query.bind(QStringLiteral("pnridezoo"), number);
}

} // namespace vetra::registers
