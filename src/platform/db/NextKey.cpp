#include "platform/db/NextKey.h"

#include "platform/db/Database.h"
#include "platform/db/Savepoint.h"

#include <optional>

namespace vetra::db {

qint64 insertWithNextKey(Database &db, const std::function<qint64()> &readMax,
                         const std::function<void(qint64 key)> &tryInsert, int maxAttempts)
{
    qint64 key = readMax() + 1;
    std::optional<DbError> last;
    for (int attempt = 0; attempt < maxAttempts; ++attempt, ++key) {
        try {
            if (db.inTransaction()) {
                Savepoint sp(db);
                tryInsert(key);
                sp.release();
            } else {
                tryInsert(key);
            }
            return key;
        } catch (const DbError &e) {
            if (!e.isKeyViolation())
                throw;
            last = e;
        }
    }
    if (!last)
        throw DbError::usage(db.alias(), QStringLiteral("Número de tentativas inválido."));
    throw DbError(last->alias(), last->nativeCode(),
                  QStringLiteral("Nenhuma chave livre após %1 tentativas: %2").arg(maxAttempts).arg(last->engineText()),
                  last->statement());
}

} // namespace vetra::db
