#pragma once

#include <QList>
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

// Several scopes of one name locked together, for a save that touches several scoped things at
// once (the stock rows of a district and of one of its teams): each as lockTable(db, name, scope)
// (the same keys, the same rule of the first lock), taken in one fixed order (the scopes' texts
// sorted, repeats dropped), so two transactions asking for overlapping sets queue behind each
// other instead of each holding what the other waits for.
// That order holds only when a transaction takes all the scopes of a name it will need in its first
// lockScopes call for that name: a later call of the same transaction may repeat scopes it took
// then (they are asked again: the same transaction always gets them), but asking for another one
// throws a usage DbError, on both engines and before anything is locked. Waiting for it while
// holding the first ones, and whatever the transaction locked after them, could close a cycle
// with a transaction that holds it and waits for one of those. So a save that makes several
// scoped moves names every scope in its first call.
// After a savepoint that was rolled back over the first call (PostgreSQL then releases the locks
// taken under it), the later calls still count those scopes as the first call's: they take them
// again, in order, and may still add none. No scopes: nothing is locked nor counted.
void lockScopes(Database &db, const QString &name, const QList<QVariantList> &scopes);

} // namespace vetra::db
