#pragma once
// The dBase file of the spraying search (ArquivoPesquisaBorrifacao): 43 character fields, one
// record per sprayed house found. The rows go from the database to the file a block at a time,
// each value made into its bytes straight from the row cache, so the memory stays flat whatever
// their number; a failed export leaves no half file behind.

#include "platform/files/DbfField.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

class SprayingSearchStatement;

class SprayingSearchExport
{
public:
    // The fields, in file order.
    static QList<vetra::files::DbfField> fields();
    // The lines of the data dictionary window, in order.
    static const QStringList &dictionary();

    // Writes the rows of statement, in orderField's order (none: as the search found them), into
    // path (which already carries its ".dbf"), replacing a file of that name once every row is
    // written; progress(rows written) every few rows and at the end. Returns the rows written.
    // Throws DbError or FileError; then path is as it was.
    static qint64 write(vetra::db::Database &db, const SprayingSearchStatement &statement, const QString &orderField,
                        const QString &path, const std::function<void(qint64)> &progress = {});
};

} // namespace vetra::spraying
