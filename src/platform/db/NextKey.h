#pragma once

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>

namespace vetra::db {

class Database;

// Serialises "highest + 1" numbering of one table within one scope (the values the key is numbered
// within, e.g. an inquiry and a district; empty for the whole table) across every workstation, until
// the current transaction ends. Take it before reading the highest key: a second workstation then
// waits here and reads the first one's key once it has committed, instead of clashing on it.
// PostgreSQL: a transaction-scoped advisory lock keyed by the table name (case ignored) and the
// scope. SQLite: nothing to do, since a write transaction (BEGIN IMMEDIATE) already holds the only
// write lock. Requires an open transaction (throws DbError otherwise): a lock taken outside one would
// end with the reading statement, before the insert. Under REPEATABLE READ the transaction's snapshot
// can be older than the lock, so the highest key read may be stale; only the key retry helps there.
void lockNumbering(Database &db, const QString &table, const QVariantList &scope = {});

// "Highest existing key + 1" numbering that survives a second workstation taking the same number.
// Runs in the caller's transaction, or in one of its own that it commits when there is none, and
// takes lockNumbering(table, scope) first. The key is readMax() + 1; when tryInsert(key) still fails
// with a key violation (a writer that numbers without the lock) the next number is tried, up to
// maxAttempts times. Other errors pass through at once. Each attempt runs under a savepoint, so a
// clash does not abort the transaction (PostgreSQL).
// Returns the key that was inserted; throws DbError (a key violation) when every attempt clashed.
qint64 insertWithNextKey(Database &db, const QString &table, const QVariantList &scope,
                         const std::function<qint64()> &readMax, const std::function<void(qint64 key)> &tryInsert,
                         int maxAttempts = 25);

} // namespace vetra::db
