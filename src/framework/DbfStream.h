#pragma once

#include "platform/files/DbfField.h"

#include <QList>
#include <QString>
#include <functional>

class QSqlQuery;

namespace vetra::db {
class Database;
}

namespace vetra::framework {

// One field of the file and the result column it takes its value from. A date-time column is
// written as its text "dd/MM/yyyy HH:mm:ss" (a D field would lose the time).
struct DbfStreamColumn
{
    int source = 0;
    vetra::files::DbfField field;
    bool dateTime = false;
};

// Copies every row of rows (a forward-only result of db, as Database::run hands it over) into a
// dBase export file at path, which replaces a file of that name only once it is whole. The memory
// stays flat at any number of rows. progress(rows written so far) after each thousand rows and at
// the end. Returns the rows written. Throws DbError (a failed fetch, reported with statement) or
// FileError; then path is as it was before.
qint64 streamToDbf(vetra::db::Database &db, QSqlQuery &rows, const QString &statement,
                   const QList<DbfStreamColumn> &columns, const QString &path,
                   const std::function<void(qint64)> &progress = {});

} // namespace vetra::framework
