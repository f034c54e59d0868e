#pragma once
// The operation menu's copies of whole spraying tables into dBase files: the bulletins
// (zk740051), the sprayed houses (zk740052) and the categories (Borrifacao_Categoria). Every row
// and every column is copied, whatever the operation or district. The columns of the file follow
// the table's own columns as the database describes them, so a column added to the table is
// copied too. Rows go from the database to the file one at a time: the memory stays flat at any
// number of rows.
//
// Column types in the file:
//   whole numbers            N, wide enough for the column's type (SMALLINT 6, INTEGER 11, BIGINT 20)
//   NUMERIC(p,s)             N(p+2, s); other fractional numbers N(20,6)
//   DATE                     D
//   DATETIME, TIMESTAMP      C(19), "dd/MM/yyyy HH:mm:ss" (a D field would lose the time)
//   VARCHAR(n), CHAR(n)      C(n), at most 254
//   TEXT and anything else   C(254); a longer text is cut, dBase III keeps no memo
//   BOOLEAN                  L
// Field names are the column names upper-cased, stored as DbfField::storedNames says.

#include "platform/files/DbfField.h"

#include <QList>
#include <QString>
#include <functional>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

enum class SprayingTable { Bulletins, Houses, Categories };

// The table's name as the statements write it.
QString sprayingTableName(SprayingTable table);

// The file the copy writes: the chosen name, with ".dbf" appended when it is missing (a name
// chosen with the extension does not get it twice).
QString sprayingExportPath(const QString &chosen);

// One column of the table and the dBase field it becomes.
struct ExportColumn
{
    QString column;
    vetra::files::DbfField field;
    bool dateTime = false; // written as its text
};

class SprayingExport
{
public:
    // Reads the table's columns from the database's catalogue. Throws DbError.
    SprayingExport(vetra::db::Database &db, SprayingTable table);

    const QList<ExportColumn> &columns() const { return m_columns; }
    QList<vetra::files::DbfField> fields() const;

    // The field a column declared with type (as SQLite or PostgreSQL spell it) becomes.
    static ExportColumn columnFor(const QString &column, const QString &declaredType);

    // The rows the copy will write, for a progress bar.
    qint64 rowCount() const;

    // Writes every row to path, replacing a file of that name once the whole table is written;
    // progress(rows written so far) after each block of rows and at the end. Returns the rows
    // written. Throws DbError or FileError; then path is as it was before (no half file).
    qint64 write(const QString &path, const std::function<void(qint64)> &progress = {}) const;

private:
    vetra::db::Database &m_db;
    SprayingTable m_table;
    QList<ExportColumn> m_columns;
};

} // namespace vetra::spraying
