#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtGlobal>
#include <functional>

namespace vetra::db {

class Database;

// "Highest existing key + 1" numbering that survives a second workstation taking the same number.
// Runs in the caller's transaction, or in one of its own that it commits when there is none, and
// takes lockTable(table, scope) first (LockTable.h): a second workstation numbering the same table
// and scope waits there and reads the first one's key once it has committed, instead of clashing.
// In the caller's transaction that lock, or an earlier one, must come before the transaction's
// first statement (LockTable.h). The key is readMax() + 1; when tryInsert(key) still fails
// with a key violation (a writer that numbers without the lock) the next number is tried, up to
// maxAttempts times. Other errors pass through at once. Each attempt runs under a savepoint, so a
// clash does not abort the transaction (PostgreSQL).
// Returns the key that was inserted; throws DbError (a key violation) when every attempt clashed.
qint64 insertWithNextKey(Database &db, const QString &table, const QVariantList &scope,
                         const std::function<qint64()> &readMax, const std::function<void(qint64 key)> &tryInsert,
                         int maxAttempts = 25);

// The value of the first column of the first row of `sql` (typically "select max(key) ..."), its
// `binds` bound by name, or `none` when there is no row: the usual readMax of insertWithNextKey.
qint64 readHighestKey(Database &db, const QString &sql, const QVariantMap &binds = {}, qint64 none = 0);

} // namespace vetra::db
