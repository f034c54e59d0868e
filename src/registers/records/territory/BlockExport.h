#pragma once
// The dBase copy of every block of zk740008 (all districts), with the names of its type, status
// and cycle. Rows go from the database to the file one at a time, so the whole table never
// sits in memory; the caller's progress dialog follows them.

#include <QString>

#include <functional>

namespace vetra::db {
class Database;
}

namespace vetra::registers {

class BlockExport
{
public:
    // The blocks there are to write, for a progress bar. Throws DbError.
    static qint64 count(vetra::db::Database &db);
    // Creates or replaces the table at path as a whole, readable by its owner only; the number
    // of blocks written, with progress(blocks written so far) after every 200. Throws (DbError,
    // FileError) on any failure, and then leaves path as it was.
    static qint64 write(vetra::db::Database &db, const QString &path,
                        const std::function<void(qint64 written)> &progress = {});
};

} // namespace vetra::registers
