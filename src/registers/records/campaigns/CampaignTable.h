#pragma once
// The statements of the campaign registers (inquiries, operations, larval surveys, treatments)
// over one campaign table: its number column, numbered highest + 1, and the other columns a
// register writes. The names come from the registers' fixed lists only.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::registers {

struct CampaignTable
{
    QString name;
    QString key;
    QStringList columns;

    // The highest number in the table (0 when it is empty).
    qint64 highest(vetra::db::Database &db) const;
    // The row numbered number with values, one per column in order.
    void insert(vetra::db::Database &db, qint64 number, const QVariantList &values) const;
    // Sets the columns of the row as it was read (its columns as read): a row another user
    // changed or deleted since throws DbError::rowChanged.
    void update(vetra::db::Database &db, int number, const QVariantList &values, const vetra::db::AsRead &asRead) const;
    void remove(vetra::db::Database &db, int number, const vetra::db::AsRead &asRead) const;
    // The row's statement into query (not opened), every column.
    void selectByNumber(vetra::db::Query &query, int number) const;
};

} // namespace vetra::registers
