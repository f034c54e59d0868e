#pragma once

#include <QString>

namespace vetra::db {

class Database;

// The program's main connection (alias Vetra_ZPDR), where every subsystem's tables live.
const QString &mainAlias();
// Throws a usage DbError while the connection is not set up.
Database &mainConnection();
// nullptr while the connection is not set up.
Database *findMainConnection();

} // namespace vetra::db
