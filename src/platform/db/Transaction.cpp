#include "platform/db/Transaction.h"

#include "platform/db/Database.h"

namespace vetra::db {

Transaction::Transaction(Database &db) : m_db(db)
{
    if (m_db.m_txDepth == 0) {
        m_db.execDirect(m_db.engine() == Engine::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_outermost = true;
        m_db.m_rollbackOnly = false;
        m_db.m_txAborted = false;
        m_db.m_txFresh = true;
        m_db.m_txReadCommitted = false;
        m_db.m_txScopesLocked.clear();
    }
    ++m_db.m_txDepth;
    m_generation = m_db.m_generation;
}

Transaction::Transaction(Database &db, TakesLocks) : Transaction(db)
{
    // A throw here still runs the destructor (the delegated constructor completed): it rolls back.
    m_db.readCommittedForLock(QStringLiteral("gravação que bloqueia tabelas"));
}

Transaction::~Transaction()
{
    if (m_done || isStale())
        return;
    try {
        rollback();
    } catch (...) {
        // A destructor runs during unwinding; the connection state is reset by finishOuter anyway.
    }
}

bool Transaction::isStale() const
{
    return m_generation != m_db.m_generation;
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (isStale()) {
        m_done = true;
        throw DbError::usage(m_db.alias(), QStringLiteral("A conexão foi fechada durante a transação."));
    }
    m_done = true;
    if (!m_outermost) {
        --m_db.m_txDepth;
        return;
    }
    if (m_db.connectionBroken()) {
        finishOuter(false);
        throw m_db.lostConnection({}, {}, QStringLiteral("COMMIT"));
    }
    if (m_db.m_rollbackOnly || m_db.m_txAborted) {
        finishOuter(false);
        throw DbError::usage(m_db.alias(), QStringLiteral("Transação desfeita: uma operação anterior falhou."));
    }
    finishOuter(true);
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (isStale())
        return;
    if (!m_outermost) {
        m_db.m_rollbackOnly = true;
        --m_db.m_txDepth;
        return;
    }
    finishOuter(false);
}

void Transaction::finishOuter(bool commit)
{
    auto reset = [this] {
        m_db.m_txDepth = 0;
        m_db.m_rollbackOnly = false;
        m_db.m_txAborted = false;
        m_db.m_txFresh = true;
        m_db.m_txReadCommitted = false;
        m_db.m_txScopesLocked.clear();
    };
    if (commit) {
        try {
            m_db.execDirect(QStringLiteral("COMMIT"));
        } catch (...) {
            // SQLite keeps the transaction open after a failed COMMIT; PostgreSQL has ended it.
            try {
                m_db.execDirect(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            reset();
            throw;
        }
        reset();
        return;
    }
    // A server that ended the session ended its transaction too: there is nothing to roll back,
    // and the connection opens again at the next statement.
    const bool gone = m_db.connectionBroken();
    reset();
    if (!gone)
        m_db.execDirect(QStringLiteral("ROLLBACK"));
}

} // namespace vetra::db
