#pragma once

#include "platform/db/ConnectionParams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {

class Query;

// A row as it was read: the columns that show whether another workstation changed it since (the
// columns the save writes, or a version column the table keeps) with their values then. An update
// or delete of that row says "as it was read" in its own statement, so nothing is locked while the
// user types and no round trip is added: the statement finds the row by its key as usual and also
// by these values, and a row changed or deleted since is not touched. Touching no row is then
// refused with DbError::rowChanged (its message tells the user to refresh and type again).
//
// Each column becomes " and c = :v" bound to the value as read, or " and c is null" when it was
// read null (a "c = :v or :v is null" form cannot be typed by PostgreSQL's untyped parameters).
// Date-times compare in whole seconds, as they are bound: on SQLite whatever shape its text has
// ('2026-12-12', '... 00:00:00', a fraction), on PostgreSQL whatever fraction it keeps.
//
// A records writer given an AsRead:
//     Query q(db);
//     q.add("update t set a = :a where k = :k");   // the statement ends with its WHERE condition
//     q.bind(...);
//     asRead.exec(q);                               // condition added, bound, run, rows checked
// Values come best from the query that read the row (fromRow: exactly what the engine gave),
// never from what a control shows (trimmed, formatted, upper-cased).
class AsRead
{
public:
    AsRead() = default;

    // A column and its value as read (a null QVariant, or a null of any type: read null).
    AsRead &add(const QString &column, const QVariant &value);
    // The columns of q's row (0-based) as the engine gave them, not a change being typed to it.
    // Every name must be a field of q; each compares with the table column of the same name.
    static AsRead fromRow(const Query &q, int row, const QStringList &columns);
    // The same for q's current row.
    static AsRead fromCurrentRow(const Query &q, const QStringList &columns);
    // The same columns with values taken from a list in q's field order (a row kept aside).
    static AsRead fromValues(const Query &q, const QVariantList &values, const QStringList &columns);

    // Only the named columns (those that are here), in their order here: a snapshot of a whole
    // row narrowed to what one table's statement compares.
    AsRead only(const QStringList &columns) const;
    bool isEmpty() const { return m_columns.isEmpty(); }
    QStringList columns() const { return m_columns; }
    QVariant value(const QString &column) const;

    // The condition, " and ..." for each column, with named parameters :<prefix><n>; values()
    // gives the values of those parameters in order (nulls have none).
    QString condition(Engine engine, const QString &prefix = QStringLiteral("pAsRead")) const;
    QVariantList values() const;

    // Appends the condition as a line of q's SQL and binds its values: q's statement must end
    // with its WHERE condition. Nothing is added when empty.
    void addTo(Query &q) const;
    // addTo(q), runs q, and throws DbError::rowChanged when it touched no row (a delete of a row
    // already gone included). The rows changed.
    qint64 exec(Query &q) const;
    // Throws DbError::rowChanged for q's statement when rows is 0: for an update or delete whose
    // key alone already names the row as read (the table keeps no other version).
    static void check(qint64 rows, const Query &q);

private:
    QStringList m_columns;
    QVariantList m_values;
};

} // namespace vetra::db
