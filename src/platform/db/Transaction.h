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
    // For a save that takes lockTable only after statements of its own (a read, serverNow(),
    // numbering a second table), or whose conditional update of a shared row (a balance, a claim)
    // may wait for another workstation's and must then judge the row that one left:
    // Transaction tx(db, Transaction::takesLocks). Its locks may then come anywhere (LockTable.h):
    // on PostgreSQL under REPEATABLE READ it runs READ COMMITTED, where the waiting update
    // re-checks its condition instead of failing with a serialization error (40001).
    // An inner level asks the same of the transaction it joins.
    struct TakesLocks
    {
    };
    static constexpr TakesLocks takesLocks{};

    explicit Transaction(Database &db);
    Transaction(Database &db, TakesLocks);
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
