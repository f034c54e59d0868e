#pragma once

#include "platform/db/FieldValue.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace vetra::db {

class Database;
class RowStore;
class SqlStatement;

// Runs a query's SELECT and puts every row into its RowStore, by the fastest road each engine
// allows while giving exactly the values QSqlQuery would give:
//   SQLite: the statement runs straight on the connection's sqlite3 handle (the Qt driver and this
//     program share one libsqlite3, see SqliteFunctions.h); values go in as the engine holds them,
//     text as its UTF-8 bytes. Binding, column names, value types and error codes follow QSQLITE.
//   PostgreSQL: the driver (PgDriver.h) runs the statement; the common types are read from
//     libpq's result of each row with the driver's conversions, the rest through
//     QSqlQuery::value(). A plain timestamp ('yyyy-MM-dd HH:mm:ss') is kept as its text, as
//     SQLite's are, and becomes the driver's local QDateTime only when Query or Field reads it.
// Unlike QSqlQuery, an error on a later row fails the fetch instead of ending it early.
class RowFetcher
{
public:
    struct Columns
    {
        QStringList names;
        std::vector<ColumnKind> kinds;
    };

    // values are in marker order; store is reset to the result's columns. Throws DbError.
    static Columns fetch(Database &db, const SqlStatement &statement, const QVariantList &values, RowStore &store);

    // The same rows a block at a time, for a result too large to hold: store is reset before each
    // block of at most blockRows rows and onBlock runs once each block is read, so the memory
    // stays flat whatever the number of rows. An error after some blocks throws DbError then.
    using BlockHandler = std::function<void(const Columns &columns, const RowStore &block)>;
    static Columns fetchBlocks(Database &db, const SqlStatement &statement, const QVariantList &values, RowStore &store,
                               int blockRows, const BlockHandler &onBlock);
};

} // namespace vetra::db
