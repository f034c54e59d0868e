#pragma once
// Runs an intake operation so that it writes everything or nothing: in the caller's transaction
// under a savepoint (a refusal undoes only the operation and leaves the caller's transaction
// usable), or in a transaction of its own when none is open.

#include "platform/db/Database.h"
#include "platform/db/Savepoint.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace vetra::lab_intake {

template <typename Work>
auto allOrNothing(vetra::db::Database &db, Work work)
{
    std::optional<vetra::db::Transaction> own;
    // Every operation run this way locks, some only after a first read, and all after the
    // savepoint (LockTable.h): say so before the savepoint.
    if (!db.inTransaction())
        own.emplace(db, vetra::db::Transaction::takesLocks);
    else
        db.readCommittedForLock(QStringLiteral("operação do laboratório"));
    vetra::db::Savepoint sp(db);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        sp.release();
        if (own)
            own->commit();
    } else {
        auto result = work();
        sp.release();
        if (own)
            own->commit();
        return result;
    }
}

} // namespace vetra::lab_intake
