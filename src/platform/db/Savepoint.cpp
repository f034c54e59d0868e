#include "platform/db/Savepoint.h"

#include "platform/db/Database.h"

namespace vetra::db {

Savepoint::Savepoint(Database &db) : m_db(db)
{
    if (!m_db.inTransaction())
        throw DbError::usage(m_db.alias(), QStringLiteral("Ponto de salvamento fora de uma transação."));
    m_name = QStringLiteral("vetra_sp_%1").arg(++m_db.m_savepointSeq);
    m_rollbackOnlyBefore = m_db.m_rollbackOnly;
    m_db.execDirect(QStringLiteral("SAVEPOINT ") + m_name);
    m_generation = m_db.m_generation;
}

Savepoint::~Savepoint()
{
    if (m_done || isStale())
        return;
    try {
        rollback();
    } catch (...) {
        // What ran after the savepoint may still be there: the transaction is fit only to be
        // rolled back, so its commit refuses and the outer guard rolls it back.
        m_db.m_rollbackOnly = true;
    }
}

bool Savepoint::isStale() const
{
    return m_generation != m_db.m_generation;
}

void Savepoint::release()
{
    if (m_done)
        return;
    m_done = true;
    if (isStale())
        return;
    m_db.execDirect(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (m_done)
        return;
    m_done = true;
    // With the session gone the transaction is lost as a whole; its guard ends it.
    if (isStale() || m_db.connectionBroken())
        return;
    m_db.execDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    m_db.execDirect(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    // Whatever failed after the savepoint is undone, so the transaction is whole again.
    m_db.m_txAborted = false;
    m_db.m_rollbackOnly = m_rollbackOnlyBefore;
}

} // namespace vetra::db
