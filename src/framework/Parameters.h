#pragma once
// The named settings (table Parametro): numbers stored as text and deployment settings, whose rows
// each subsystem reads for itself. They are written here only, on the caller's connection and
// inside its transaction when one is open.

#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::framework {

class Parameters
{
public:
    // Adds the setting; the name must not be there yet (the key refuses a second row).
    static void add(vetra::db::Database &db, const QString &name, const QString &value);
    // Changes the setting's value; a name that is not there changes nothing. Returns the rows changed.
    static qint64 set(vetra::db::Database &db, const QString &name, const QString &value);
};

} // namespace vetra::framework
