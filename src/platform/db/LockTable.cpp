#include "platform/db/LockTable.h"

#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"

#include <QStringList>

namespace vetra::db {

void lockTable(Database &db, const QString &name, const QVariantList &scope)
{
    if (!db.inTransaction())
        throw DbError::usage(db.alias(), QStringLiteral("Bloqueio de tabela fora de uma transação: ") + name);
    if (db.engine() != Engine::Postgres)
        return;
    db.readCommittedForLock(name);
    QStringList parts;
    for (const QVariant &v : scope)
        parts << v.toString().trimmed();
    // Two 32-bit keys from the server's own text hash: every workstation computes the same ones, and
    // a rare collision only makes two unrelated writers wait for each other. An empty scope is bound
    // as null, which would make the lock function return without locking.
    static const SqlStatement lock(
        QStringLiteral("select pg_advisory_xact_lock(hashtext(:pname), hashtext(COALESCE(:pscope, '')))"));
    db.run(lock, {name.trimmed().toLower(), parts.join(QChar(0x1f))});
}

} // namespace vetra::db
