#pragma once
// Moving many rows from one database into another the way each engine moves them fastest, for
// code that would otherwise read them through one connection and write them through the other.
//
// SQLite: the source connection's main file is attached to the target connection, read only, so
// that one INSERT ... SELECT of the target's moves the rows inside the engine (SqliteSourceAttachment).
// PostgreSQL: COPY (<select>) TO STDOUT on the source connection streamed into COPY ... FROM STDIN
// on the target (copyPostgresRows), the rows as the servers' text, one row in memory at a time.
//
// Neither takes part in the connections' transactions beyond the statements it runs: whatever
// transaction the target is in holds what they write, and a failure leaves it as a failed statement
// would (PostgreSQL: aborted, only a rollback helps).

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace vetra::db {

class Database;

// Attaches source's main file to target, read only, under schema, for as long as the object
// lives (at most until the target's connection closes). attached() tells whether it could:
// both SQLite, their main databases files, not the same file, the target outside a transaction
// (SQLite refuses ATTACH inside one), the engine reading URI file names (read-only attach) and
// the file readable through the attachment. When it could not, nothing was changed.
//
// A transaction the target begins while the attachment is there (BEGIN IMMEDIATE) reads the
// source from one snapshot and never takes the source's write lock: other workstations keep
// writing the source meanwhile.
class SqliteSourceAttachment
{
public:
    // schema: a plain identifier of the caller's, not one of Database::namespaces().
    SqliteSourceAttachment(Database &target, Database &source, const QString &schema);
    ~SqliteSourceAttachment();
    SqliteSourceAttachment(const SqliteSourceAttachment &) = delete;
    SqliteSourceAttachment &operator=(const SqliteSourceAttachment &) = delete;

    bool attached() const { return m_attached; }
    // "<schema>.": what qualifies the source's tables in the target's statements.
    QString prefix() const { return m_schema + QLatin1Char('.'); }

private:
    Database &m_target;
    QString m_schema;
    bool m_attached = false;
};

// SQLite: the connection's foreign keys off for as long as the object lives, for work that checks
// what they would check itself, a whole set of rows at a time, instead of the engine's look-up per
// row; back on when it goes. SQLite ignores the switch inside a transaction: it is made only
// outside one, so the guard comes before the transaction's and goes after it. active(): the keys
// were on and are off now (nothing happens on PostgreSQL, inside a transaction, or when they
// were off). Should they fail to come back on, the connection is closed: its next use opens it
// with them on, as every SQLite connection of this layer is opened.
class SqliteForeignKeysOff
{
public:
    explicit SqliteForeignKeysOff(Database &db);
    ~SqliteForeignKeysOff();
    SqliteForeignKeysOff(const SqliteForeignKeysOff &) = delete;
    SqliteForeignKeysOff &operator=(const SqliteForeignKeysOff &) = delete;

    bool active() const { return m_active; }

private:
    Database &m_db;
    bool m_active = false;
};

// True when rows can stream between the two: both PostgreSQL, the libpq of the driver within
// reach and each connection idle (no statement of the driver still delivering rows).
bool canCopyPostgresRows(Database &source, Database &target);

// Streams the rows of select (a statement without parameters) on source into table (columns, in
// select's order) on target; returns how many. rows(n) is called every few thousand rows and at the
// end: it must not run statements on either connection (both are inside the COPY until it returns);
// what it throws ends the copy as a failure would and goes on up.
// Throws DbError, the connection's that failed. Either way both connections are left idle and
// usable: the source has sent all its rows, the target's COPY was ended with an error (nothing of it
// kept; a transaction it was in is aborted). A server found silent while either waits costs one
// watched wait: both connections to it are lost then, and open again at their next use.
qint64 copyPostgresRows(Database &source, const QString &select, Database &target, const QString &table,
                        const QStringList &columns, const std::function<void(qint64)> &rows = {});

} // namespace vetra::db
