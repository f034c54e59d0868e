/*
 * Wraps the database layer's Query for the configuration records. Statements bind parameters by
 * name from a map, reads come back as lists of row values, and inTransaction groups a write's
 * numbered insert and its follow-up statements so that they commit together.
 */
#include "lab_results/records/config/ConfigStatements.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::lab_results::config_sql {

namespace {

// Binds each map entry under its key, so the keys must match the statement's :names.
void prepared(vetra::db::Query &q, const QString &sql, const QVariantMap &params)
{
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
}

} // namespace

QList<QVariantList> rows(vetra::db::Database &db, const QString &sql, const QVariantMap &params)
{
    vetra::db::Query q(db);
    prepared(q, sql, params);
    q.open();
    QList<QVariantList> result;
    result.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << q.value(r, c);
        result << row;
    }
    return result;
}

void run(vetra::db::Database &db, const QString &sql, const QVariantMap &params)
{
    vetra::db::Query q(db);
    prepared(q, sql, params);
    q.exec();
}

void runAsRead(vetra::db::Database &db, const QString &sql, const QVariantMap &params, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    prepared(q, sql, params);
    asRead.exec(q);
}

bool exists(vetra::db::Database &db, const QString &sql, const QVariantMap &params)
{
    // Appends " limit 1" to the text, so sql must end where a limit clause can follow.
    return !rows(db, sql + QStringLiteral(" limit 1"), params).isEmpty();
}

qint64 insertNumbered(vetra::db::Database &db, const QString &table, const QString &keyColumn, const QString &sql,
                      QVariantMap params)
{
    // insertWithNextKey gets the highest keyColumn from the first callback and runs the insert
    // through the second with the new key as :pKey. params is a copy, so the caller's map never
    // gains :pKey.
    return vetra::db::insertWithNextKey(
        db, table, {},
        [&] { return vetra::db::readHighestKey(db, QStringLiteral("select max(") + keyColumn + QStringLiteral(") from ") + table); },
        [&](qint64 key) {
            params.insert(QStringLiteral("pKey"), key);
            run(db, sql, params);
        });
}

QVariantMap audit(vetra::db::Database &db, const QVariant &user)
{
    // Reads the server clock when called, so every statement that uses the returned map carries
    // the same stamp.
    return {{QStringLiteral("pPor"), user}, {QStringLiteral("pEm"), db.serverNow()}};
}

void inTransaction(vetra::db::Database &db, const std::function<void()> &work)
{
    // If work throws, commit is never reached and the transaction ends uncommitted.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    work();
    tx.commit();
}

QVariantMap merged(QVariantMap values, const QVariantMap &more)
{
    // On a key present in both maps, the value from more replaces the one in values.
    values.insert(more);
    return values;
}

} // namespace vetra::lab_results::config_sql
