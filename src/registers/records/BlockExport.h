#pragma once
// The dBase copy of every block of zk740008 (all districts), with the names of its type, status
// and cycle. Rows go from the database to the file one at a time, so the whole table never
// sits in memory; a progress dialog follows them.

#include <QString>

class QWidget;

namespace vetra::db {
class Database;
}

namespace vetra::registers {

class BlockExport
{
public:
    // Creates or replaces the table at path as a whole, readable by its owner only; the number
    // of blocks written. Throws (DbError, FileError) on any failure, and then leaves path as it was.
    static qint64 write(vetra::db::Database &db, const QString &path, QWidget *progressParent = nullptr);
};

} // namespace vetra::registers
