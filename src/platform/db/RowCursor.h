#pragma once

#include "platform/db/RowFetcher.h"

#include <QVariant>
#include <memory>

namespace vetra::db {

class Database;
class RowStore;
class SqlStatement;

// A SELECT read a slice of rows at a time, by RowFetcher's roads and with its values, so a caller
// can show the first rows and read the rest between other work. The statement stays open on its
// connection until the last row is read or the cursor is destroyed: give it a connection of its
// own when other statements must run meanwhile (a connection serves one open result at a time).
class RowCursor
{
public:
    // Runs the statement (values in marker order). Throws DbError.
    RowCursor(Database &db, const SqlStatement &statement, const QVariantList &values);
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    const RowFetcher::Columns &columns() const { return m_reader->m_columns; }
    // Appends at most maxRows rows to store (reset to columns' count by the caller); the number
    // appended. Throws DbError.
    int read(RowStore &store, int maxRows);
    bool atEnd() const { return m_reader->m_atEnd; }

    // One engine's way through the result.
    class Reader
    {
    public:
        virtual ~Reader() = default;
        virtual int read(RowStore &store, int maxRows) = 0;
        RowFetcher::Columns m_columns;
        bool m_atEnd = false;
    };

private:
    std::unique_ptr<Reader> m_reader;
};

} // namespace vetra::db
