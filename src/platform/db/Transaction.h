#pragma once

#include <QtGlobal>

namespace vetra::db {

class Database;

// A save that must hang together: begins a transaction (SQLite: BEGIN IMMEDIATE, so the write lock
// is taken at once and a second workstation waits instead of failing later) and rolls it back in
// the destructor unless commit() was called.
//
// Nesting: a guard on a connection that is already in a transaction is an inner level. It neither
// begins nor commits; only the outermost guard talks to the engine. An inner level that ends
// without commit() marks the transaction as failed, and the outermost commit() then rolls back
// and throws, so a caught error can never commit half a save. commit() also refuses a PostgreSQL
// transaction that a failed statement has aborted.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isOutermost() const { return m_outermost; }

private:
    bool isStale() const;
    void finishOuter(bool commit);

    Database &m_db;
    quint64 m_generation = 0;
    bool m_outermost = false;
    bool m_done = false;
};

} // namespace vetra::db
