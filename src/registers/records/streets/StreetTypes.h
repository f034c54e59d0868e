#pragma once
// The program's own street types (TipoLogradouro), which its register deletes by code.

#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::registers {

class StreetTypes
{
public:
    static void remove(vetra::db::Database &db, const QVariant &code);
};

} // namespace vetra::registers
