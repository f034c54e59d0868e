#pragma once

#include <QtGlobal>
#include <functional>

namespace vetra::db {

class Database;

// "Highest existing key + 1" numbering that survives a second workstation taking the same number:
// the key is readMax() + 1; when tryInsert(key) fails with a key violation the next number is
// tried, up to maxAttempts times. Other errors pass through at once. Inside a transaction each
// attempt runs under a savepoint, so a clash does not abort the transaction (PostgreSQL).
// Returns the key that was inserted; throws DbError (a key violation) when every attempt clashed.
qint64 insertWithNextKey(Database &db, const std::function<qint64()> &readMax,
                         const std::function<void(qint64 key)> &tryInsert, int maxAttempts = 25);

} // namespace vetra::db
