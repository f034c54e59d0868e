/*
 * Checks and prepares a database: schemaIncomplete compares schema_version with SchemaLoader's
 * file list, createServerDatabaseIfMissing creates a database through a server connection, and the
 * last two read or seed the version row of controleVer. All but schemaIncomplete work through the
 * Database they are given; schemaIncomplete opens its own connection from the params.
 */
#include "shell/records/ProgramDatabases.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"

#include <QRegularExpression>
#include <QSet>

namespace vetra::shell {

bool ProgramDatabases::schemaIncomplete(const vetra::db::ConnectionParams &params)
{
    vetra::db::Database database(QStringLiteral("vetra_db_init_check"), params);
    vetra::db::Query q(database);
    q.setSql(QStringLiteral("select file_name from schema_version"));
    try {
        q.open();
    } catch (const vetra::db::DbError &e) {
        // A server that did not answer is no missing schema.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        // Any other failure of the select, such as a missing schema_version table, counts as no
        // schema.
        return true; // no schema at all
    }
    QSet<QString> applied;
    for (q.first(); !q.eof(); q.next())
        applied.insert(q.field(0).asString());
    const vetra::db::SchemaLoader loader;
    // Incomplete as soon as one loader file is not recorded; recorded names the loader does not
    // list are ignored.
    for (const vetra::db::SchemaLoader::File &f : loader.files()) {
        if (!applied.contains(f.name))
            return true;
    }
    return false;
}

bool ProgramDatabases::createServerDatabaseIfMissing(vetra::db::Database &server, const QString &name)
{
    vetra::db::Query exists(server);
    exists.setSql(QStringLiteral("select 1 from pg_database where datname = :pnome"));
    exists.bind(QStringLiteral("pnome"), name);
    exists.open();
    // An existing database answers false before the name is checked or a create is tried, so no
    // create right is needed then.
    if (!exists.isEmpty())
        return false;
    // A database name cannot be a bound value: only plain names are accepted, quoted.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A letter or underscore, then letters, digits and underscores: vetra_2 passes, 2vetra or
    // vetra-db throws.
    if (!plain.match(name).hasMatch())
        throw vetra::db::DbError::usage({}, QStringLiteral("nome inválido ") + name);
    // Double quotes keep the name's case in PostgreSQL, so it is stored as the pg_database lookup
    // compared it.
    server.execDirect(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
    return true;
}

QString ProgramDatabases::publishedVersion(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select Ver from controleVer"));
    q.open();
    // An empty table reads as an empty version, as an empty dataset's field did.
    return q.isEmpty() ? QString() : q.field(QStringLiteral("Ver")).asString();
}

bool ProgramDatabases::publishFirstVersion(vetra::db::Database &db, int version, const QString &description,
                                           const QDateTime &date)
{
    vetra::db::Query count(db);
    count.setSql(QStringLiteral("select count(*) as n from controleVer"));
    count.open();
    // Any existing row, whatever its code, leaves the table untouched.
    if (count.field(QStringLiteral("n")).asInt() != 0)
        return false;
    vetra::db::Query insert(db);
    insert.setSql(QStringLiteral("insert into controleVer (CodControleVer, Ver, Descricao, Data) "
                                 "values (:pcod, :pver, :pdescricao, :pdata)"));
    insert.bind(QStringLiteral("pcod"), 1);
    insert.bind(QStringLiteral("pver"), version);
    insert.bind(QStringLiteral("pdescricao"), description);
    insert.bind(QStringLiteral("pdata"), date);
    insert.exec();
    return true;
}

} // namespace vetra::shell
