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
//     writers that do not ask for this lock. Under REPEATABLE READ the transaction's snapshot can
//     be older than the lock, so what is read after it may be stale.
//   SQLite: nothing to add: write transactions (BEGIN IMMEDIATE) already exclude each other.
// name is a fixed table name of the code. Needs an open transaction (throws DbError otherwise):
// a lock taken outside one would end with its own statement.
void lockTable(Database &db, const QString &name, const QVariantList &scope = {});

} // namespace vetra::db
