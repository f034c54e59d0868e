#pragma once
// The load of the coverage areas (zk740030) from the dBase table abrangcs: cddist (district
// digit), cdnebu (area number), dsarea (name), cdold (former code), area (size). Rows go in
// the order of district and area, each on its own: there is no transaction and no check for
// rows already present, so a failing insert (a second run meets the key at its first row)
// ends the load there and the rows inserted before it stay.

#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::registers {

class CoverageAreaImport
{
public:
    // Answers the number of rows inserted. Throws vetra::files::FileError when the table
    // cannot be read or holds a value that does not fit its column (naming the row and the
    // field; nothing is inserted then), and vetra::db::DbError at the first insert that fails.
    static int run(vetra::db::Database &db, const QString &abrangcsPath);
};

} // namespace vetra::registers
