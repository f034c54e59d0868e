#pragma once
// The two code tables of the mode-button registers: the depots (ZK740020, numbered as the last
// number + 1) and the control actions (ZK740021, the number typed by the user). A change or
// delete names the row as it was read (its description): another user's change since is
// refused with DbError::rowChanged.

#include <QString>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::registers {

class Depots
{
public:
    // The number of the last depot in number order (0 without any).
    static qint64 highest(vetra::db::Database &db);
    static void insert(vetra::db::Database &db, qint64 number, const QString &description);
    static void update(vetra::db::Database &db, int number, const QString &description, const vetra::db::AsRead &asRead);
    static void remove(vetra::db::Database &db, int number, const vetra::db::AsRead &asRead);
    // The depot's statement into query (not opened), every column.
    static void selectByNumber(vetra::db::Query &query, int number);
};

class ControlActions
{
public:
    static void insert(vetra::db::Database &db, int number, const QString &description);
    static void update(vetra::db::Database &db, int number, const QString &description, const vetra::db::AsRead &asRead);
    static void remove(vetra::db::Database &db, int number, const vetra::db::AsRead &asRead);
    // The action's statement into query (not opened), every column.
    static void selectByNumber(vetra::db::Query &query, int number);
};

} // namespace vetra::registers
