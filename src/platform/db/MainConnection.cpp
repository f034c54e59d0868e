/*
 * Finds the main connection by its fixed alias through Database's alias lookup; mainConnection
 * turns a missing connection into a usage DbError instead of returning a null pointer.
 */
#include "platform/db/MainConnection.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace vetra::db {

const QString &mainAlias()
{
    static const QString alias = QStringLiteral("Vetra_ZPDR");
    return alias;
}

Database *findMainConnection()
{
    return Database::byAlias(mainAlias());
}

Database &mainConnection()
{
    Database *db = findMainConnection();
    if (!db)
        throw DbError::usage(mainAlias(), QStringLiteral("Conexão não configurada."));
    return *db;
}

} // namespace vetra::db
