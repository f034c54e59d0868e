#pragma once
// What "vetra-db init" asks of a database beyond the schema loader: whether every schema file is
// applied, a server database created when it is missing, and the version row that tells the
// workstations which version is published (controleVer), which the splash compares with the
// installed one.

#include "platform/db/ConnectionParams.h"

#include <QDateTime>
#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::shell {

class ProgramDatabases
{
public:
    // Whether a schema file is not yet applied to the database of params (true also when it has
    // no schema at all).
    static bool schemaIncomplete(const vetra::db::ConnectionParams &params);
    // Creates the database name on the server of server's connection unless it is there;
    // answers whether it did. Throws DbError when it cannot (no right to create databases, a
    // name that is not plain).
    static bool createServerDatabaseIfMissing(vetra::db::Database &server, const QString &name);

    // The published version (Ver of controleVer); empty when the table has no row.
    static QString publishedVersion(vetra::db::Database &db);
    // Into an empty controleVer, row 1 with the version; answers whether it was added.
    static bool publishFirstVersion(vetra::db::Database &db, int version, const QString &description,
                                    const QDateTime &date);
};

} // namespace vetra::shell
