#pragma once
// The program's own street types (TipoLogradouro), which its register deletes by code.

#include <QVariant>

namespace vetra::db {
class AsRead;
class Database;
}

namespace vetra::registers {

class StreetTypes
{
public:
    // Deletes the type as it was read: another user's change or delete since throws
    // DbError::rowChanged.
    static void remove(vetra::db::Database &db, const QVariant &code, const vetra::db::AsRead &asRead);
};

} // namespace vetra::registers
