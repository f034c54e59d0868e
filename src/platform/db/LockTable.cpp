#include "platform/db/LockTable.h"

#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"

namespace vetra::db {

namespace {

// The first key of the two-key advisory locks taken here ("VETR"); the second is the name's
// hash. Two-key locks never meet the one-key (bigint) ones.
constexpr int tableLockClass = 0x56455452;

} // namespace

void lockTable(Database &db, const QString &name)
{
    if (!db.inTransaction())
        throw DbError::usage(db.alias(), QStringLiteral("Bloqueio de tabela fora de uma transação: ") + name);
    if (db.engine() != Engine::Postgres)
        return;
    db.run(SqlStatement(QStringLiteral("select pg_advisory_xact_lock(:pclass, hashtext(:pname))")),
           {tableLockClass, name.toLower()});
}

} // namespace vetra::db
