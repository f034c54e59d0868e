#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Query;
}

namespace vetra::framework {

// The audit columns: who and when (server time) of the insert and of the last change.
struct AuditColumns
{
    static const QStringList &all();
    static const QString insertedBy;
    static const QString insertedAt;
    static const QString modifiedBy;
    static const QString modifiedAt;
    // Sets the pair of the operation on the row being edited, where the query has the columns:
    // the session's user code and at.
    static void stamp(vetra::db::Query &query, bool inserting, const QDateTime &at);

    // The four columns under the names a table of its own spells them with.
    struct Names
    {
        QString insertedBy;
        QString insertedAt;
        QString modifiedBy;
        QString modifiedAt;
    };
    // Sets the pair of the operation to user and at, under names; the table has all four.
    static void stamp(vetra::db::Query &query, bool inserting, const QDateTime &at, const Names &names,
                      const QVariant &user);
};

} // namespace vetra::framework
