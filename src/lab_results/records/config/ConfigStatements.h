#pragma once
// The statement helpers of the result configuration's records (ResultCatalogues, ResultRules,
// DistrictMethods): values bound by name, "exists" as the statement limited to one row, a write as
// one transaction, and the highest + 1 numbering of a table's key.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::lab_results::config_sql {

// Every row of the statement, each as its values in column order.
QList<QVariantList> rows(vetra::db::Database &db, const QString &sql, const QVariantMap &params = {});
// Runs a statement that returns no rows.
void run(vetra::db::Database &db, const QString &sql, const QVariantMap &params = {});
// Runs an update or delete of one row read before (sql ends with its WHERE condition) only as it
// was read; DbError::rowChanged when it touched none.
void runAsRead(vetra::db::Database &db, const QString &sql, const QVariantMap &params, const vetra::db::AsRead &asRead);
// The statement, limited to one row, returns one.
bool exists(vetra::db::Database &db, const QString &sql, const QVariantMap &params);
// Inserts with :pKey numbered highest keyColumn of table + 1 (table and keyColumn are the
// caller's fixed texts), under the table's numbering lock; the key used.
qint64 insertNumbered(vetra::db::Database &db, const QString &table, const QString &keyColumn, const QString &sql,
                      QVariantMap params);
// The audit values :pPor (the user) and :pEm (the server's time, read now).
QVariantMap audit(vetra::db::Database &db, const QVariant &user);
// work in one transaction that takes locks; rolled back when it throws.
void inTransaction(vetra::db::Database &db, const std::function<void()> &work);
// values with more's values added.
QVariantMap merged(QVariantMap values, const QVariantMap &more);

} // namespace vetra::lab_results::config_sql
