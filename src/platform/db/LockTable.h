#pragma once

#include <QString>

namespace vetra::db {

class Database;

// Serialises the writers of one table until the caller's transaction ends, so that a check and
// the write that depends on it (no overlapping week, no second row for a person) cannot
// interleave with another workstation doing the same. A second caller waits for the first
// transaction to commit or roll back, and its check then sees the first one's rows.
//   PostgreSQL: a transaction-scoped advisory lock on the name (the table itself stays open to
//     readers and to writers that do not ask for this lock).
//   SQLite: nothing to add: write transactions (BEGIN IMMEDIATE) already exclude each other.
// name is a fixed table name of the code, compared without regard to case. Needs an open
// transaction (throws DbError otherwise).
void lockTable(Database &db, const QString &name);

} // namespace vetra::db
