/*
 * Numbers new rows as "highest key plus one" under a lock. insertWithNextKey joins the caller's
 * transaction or opens its own, takes lockTable for the table and scope, reads the maximum once,
 * then tries successive keys, each under its own savepoint, and commits only a transaction it
 * opened itself. readHighestKey runs a bound query and returns its first value, or the fallback
 * for no row or a null.
 */
#include "platform/db/NextKey.h"
#include "platform/db/LockTable.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace vetra::db {

qint64 readHighestKey(Database &db, const QString &sql, const QVariantMap &binds, qint64 none)
{
    Query q(db);
    q.setSql(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    if (q.isEmpty())
        return none;
    const QVariant value = q.value(0, 0);
    // An aggregate such as max() over no matching rows still returns one row holding null, so the
    // null check is what usually yields none.
    return value.isNull() ? none : value.toLongLong();
}

qint64 insertWithNextKey(Database &db, const QString &table, const QVariantList &scope,
                         const std::function<qint64()> &readMax, const std::function<void(qint64 key)> &tryInsert,
                         int maxAttempts)
{
    if (maxAttempts < 1)
        throw DbError::usage(db.alias(), QStringLiteral("Número de tentativas inválido."));
    std::optional<Transaction> own;
    if (!db.inTransaction())
        own.emplace(db);
    lockTable(db, table, scope);
    // The maximum is read only once: a clash moves to the next number without reading again, so
    // with a maximum of 41 the tries are 42, 43, and so on.
    qint64 key = readMax() + 1;
    std::optional<DbError> last;
    for (int attempt = 0; attempt < maxAttempts; ++attempt, ++key) {
        try {
            Savepoint sp(db);
            tryInsert(key);
            sp.release();
        } catch (const DbError &e) {
            // A key violation is kept as last and the loop moves on; any other error leaves at
            // once, unwinding the savepoint and any transaction opened here.
            if (!e.isKeyViolation())
                throw;
            last = e;
            continue;
        }
        if (own)
            own->commit();
        return key;
    }
    // last is set when this is reached: maxAttempts is at least 1, and every pass that did not
    // return stored a key violation.
    throw DbError(last->alias(), last->nativeCode(),
                  QStringLiteral("Nenhuma chave livre após %1 tentativas: %2").arg(maxAttempts).arg(last->engineText()),
                  last->statement());
}

} // namespace vetra::db
