#pragma once

#include <QString>

namespace vetra::db {

class Database;

// A statement group inside a transaction that may fail without losing the transaction: PostgreSQL
// aborts the whole transaction at a failed statement unless it ran under a savepoint. The
// destructor rolls back to the savepoint unless release() was called. Needs an open transaction.
class Savepoint
{
public:
    explicit Savepoint(Database &db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();
    void rollback();

private:
    bool isStale() const;

    Database &m_db;
    QString m_name;
    quint64 m_generation = 0;
    bool m_rollbackOnlyBefore = false;
    bool m_done = false;
};

} // namespace vetra::db
