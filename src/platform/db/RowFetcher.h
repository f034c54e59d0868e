#pragma once

#include "platform/db/FieldValue.h"

#include <QStringList>
#include <QVariant>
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
//   PostgreSQL: QPSQL runs the statement; the common types are read from libpq's result of each
//     row with QPSQL's own conversions, the rest through QSqlQuery::value().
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
};

} // namespace vetra::db
