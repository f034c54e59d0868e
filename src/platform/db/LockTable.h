#pragma once

#include <QString>
#include <QVariantList>

namespace vetra::db {

class Database;

// Serialises the writers of one table, or of one scope of it (the values a key is numbered
// within, e.g. an inquiry and a district), until the caller's transaction ends, so that a read
// and the write that depends on it (the highest key and the insert that takes the next one; no
// overlapping week; no second row for a person) cannot interleave with another workstation
// doing the same. A second caller waits for the first transaction to commit or roll back, and
// then sees the first one's rows.
//   PostgreSQL: a transaction-scoped advisory lock keyed by the name (case ignored) and the scope;
//     the same transaction may take it again. The table itself stays open to readers and to
//     writers that do not ask for this lock.
//   SQLite: nothing to add: write transactions (BEGIN IMMEDIATE) already exclude each other.
// name is a fixed table name of the code. Needs an open transaction (throws DbError otherwise):
// a lock taken outside one would end with its own statement.
//
// The rule for every transaction that locks: its first lockTable comes before its first
// statement (a read, a write, a savepoint, serverNow()); later locks of the same transaction may
// come anywhere. Why: under REPEATABLE READ (int_transIsolation 2) PostgreSQL takes a
// transaction's snapshot at its first statement (the lock itself, before it waits, when it comes
// first), and a snapshot older than the lock reads rows as they were before the previous holder
// committed (a stale highest key, a stale balance, a serialization failure at the update). So the first lock, while the transaction is still
// fresh, turns it into READ COMMITTED, where each statement after the lock sees what was
// committed before. A first lock after a statement throws a usage DbError under REPEATABLE READ
// (in every build: going on could write from stale reads, refusing writes nothing); under READ
// COMMITTED and on SQLite the order does not matter, but keep it anyway.
void lockTable(Database &db, const QString &name, const QVariantList &scope = {});

} // namespace vetra::db
