#pragma once

#include "platform/db/ConnectionParams.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vetra::db {

class Database;

// Applies the schema and deployment data of db/ (files "<NNN>_<owner>.sql", embedded in the program)
// in file-name order, recording each file's name and checksum in schema_version so that a second
// run applies only files it has not seen. A file that changed after it was applied is an error:
// add a new file instead.
//
// File rules, the same files for both engines:
//   - A statement ends at a line whose last character is ';' (so no line inside a statement may end
//     with ';'). Lines that start with "--" are dropped.
//   - Namespace tables are written qualified: "CREATE TABLE padrao.AreaAbrang ...".
//   - On PostgreSQL these type words are mapped (whole words, outside quotes):
//     DATETIME -> TIMESTAMP, BLOB -> BYTEA. Nothing else is rewritten.
// Before the files: SQLite gets its namespace files created beside the main file and attached;
// PostgreSQL gets the schemas zsci, padrao, historico and the function getdate().
class SchemaLoader
{
public:
    struct File
    {
        QString name;
        QByteArray text;
    };

    static QList<File> embeddedFiles();

    explicit SchemaLoader(QList<File> files = embeddedFiles());

    const QList<File> &files() const { return m_files; }
    // Changes whenever any file is added, renamed or edited.
    QString fingerprint() const;

    // Needs a connection whose unqualified names reach the program's own tables (no default
    // namespace). Returns the names of the files applied now.
    QStringList apply(Database &db) const;

    // Creates (or completes) an embedded database set in folder: mainFileName plus the namespace
    // files, schema applied. Returns the names of the files applied now.
    QStringList createEmbedded(const QString &folder, const QString &mainFileName = QStringLiteral("zzoo01.sqlite")) const;

    static QStringList splitStatements(const QString &text);
    static QString mapTypes(const QString &statement, Engine engine);

private:
    QList<File> m_files;
};

} // namespace vetra::db
