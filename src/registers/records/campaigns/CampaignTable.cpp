/*
 * Builds the statements of one campaign table from its name, key column and column list.
 * Parameters are positional: :p0 holds the key and :p1 onwards hold the columns in list order.
 * highest gives the base for the next number. update and remove run through AsRead.
 */
#include "registers/records/campaigns/CampaignTable.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::registers {

qint64 CampaignTable::highest(vetra::db::Database &db) const
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select max(%1) as highest from %2").arg(key, name));
    q.open();
    return q.field(QStringLiteral("highest")).asInt64();
}

void CampaignTable::insert(vetra::db::Database &db, qint64 number, const QVariantList &values) const
{
    // For columns a and b the parameters are :p0,:p1,:p2, and the statement reads "insert into T
    // (key,a,b) values (:p0,:p1,:p2)". values are bound by index, so they need one entry per
    // column in the same order.
    QStringList params{QStringLiteral(":p0")};
    for (qsizetype i = 1; i <= columns.size(); ++i)
        params << QStringLiteral(":p%1").arg(i);
    vetra::db::Query q(db);
    q.add(QStringLiteral("insert into %1 (%2,%3)").arg(name, key, columns.join(u',')));
    q.add(QStringLiteral("values (%1)").arg(params.join(u',')));
    q.bind(QStringLiteral("p0"), number);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i + 1), values.at(i));
    q.exec();
}

void CampaignTable::update(vetra::db::Database &db, int number, const QVariantList &values,
                           const vetra::db::AsRead &asRead) const
{
    QStringList assignments;
    for (qsizetype i = 0; i < columns.size(); ++i)
        assignments << QStringLiteral("%1=:p%2").arg(columns.at(i)).arg(i + 1);
    vetra::db::Query q(db);
    q.add(QStringLiteral("update %1 set %2").arg(name, assignments.join(u',')));
    q.add(QStringLiteral("where %1=:p0").arg(key));
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i + 1), values.at(i));
    q.bind(QStringLiteral("p0"), number);
    asRead.exec(q);
}

void CampaignTable::remove(vetra::db::Database &db, int number, const vetra::db::AsRead &asRead) const
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from %1 where %2 = :p0").arg(name, key));
    q.bind(QStringLiteral("p0"), number);
    asRead.exec(q);
}

void CampaignTable::selectByNumber(vetra::db::Query &query, int number) const
{
    query.add(QStringLiteral("select * from %1 where %2 = :p0").arg(name, key));
    query.bind(QStringLiteral("p0"), number);
}

} // namespace vetra::registers
