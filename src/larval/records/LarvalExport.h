#pragma once
// The copies of one production or register table of the larval subsystem into a dBase file
// with a fixed name: the table codes of the export menu (1 to 13, 20, 30), the selection each
// runs, optionally narrowed to one health district, and the file it writes. Rows go from the
// database to the file one at a time and the file replaces the old one only once it is whole.

#include "platform/files/DbfField.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::larval {

// What one table code exports.
struct LarvalExportTable
{
    int code = 0;
    QString label;    // kept for the error message
    QString fileName; // in the export folder
    QString table;    // the table whose columns the file takes
    // Whether a district can narrow the selection (false: the list is disabled).
    bool byDistrict = true;
    // Which campaign of the session the selection needs: 0 none, 1 survey, 2 treatment.
    int campaign = 0;
};

// The table a code stands for in a module (code 9 tells the survey's concluded blocks, module 1,
// from the treatment's, any other module); nullopt for a code that is none of the list.
std::optional<LarvalExportTable> larvalExportTable(int code, int module);

// One column of the selection and the dBase field it becomes.
struct LarvalExportColumn
{
    QString column;
    vetra::files::DbfField field;
    bool dateTime = false; // written as its text "dd/MM/yyyy HH:mm:ss"
};

class LarvalExport
{
public:
    // Reads the columns of the table from the database's catalogue. Throws DbError.
    LarvalExport(vetra::db::Database &db, const LarvalExportTable &table);

    const LarvalExportTable &table() const { return m_table; }
    const QList<LarvalExportColumn> &columns() const { return m_columns; }

    // The selection's lines; district narrows it when the table allows it.
    QStringList selectLines(std::optional<int> district) const;

    // The columns of a table and their declared types, in table order, from the catalogue of
    // db's engine. Throws DbError.
    static QList<QPair<QString, QString>> tableColumns(vetra::db::Database &db, const QString &table);

    // The field a column declared with type (as SQLite or PostgreSQL spell it) becomes.
    static LarvalExportColumn columnFor(const QString &column, const QString &declaredType);

    // Writes the selection to path: campaign is the session's campaign number as typed (needed
    // by the production tables), district the chosen district code or nullopt for all. The file
    // replaces one of the same name once every row is written; progress(rows) follows the copy.
    // Throws DbError or FileError; then path is as it was before.
    qint64 write(const QString &path, const QString &campaign, std::optional<int> district,
                 const std::function<void(qint64)> &progress = {}) const;

    // The error file: one line, the message of the error that stopped a copy, replacing the
    // file's former text. Throws FileError when it cannot be written.
    static void writeErrorFile(const QString &path, const QString &message);

private:
    vetra::db::Database &m_db;
    LarvalExportTable m_table;
    QList<LarvalExportColumn> m_columns;
};

} // namespace vetra::larval
