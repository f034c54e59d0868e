#pragma once
// What "vetra-db init" does: the program folder with Bin, Arquivo_exportado and the databases,
// the configuration tables of every alias, the controleVer row, the deployment data
// (DemoDeployment) and the local version file. The history database (alias SQLSRVZZOO_Pesq) is a
// second database with the whole schema: Dados/zzoo01_pesq.sqlite beside the main file, or
// "<database>_pesq" on the server (created when the user may create databases). Whatever
// already exists is kept, so running it again changes nothing.

#include "platform/db/ConnectionParams.h"

#include <QString>
#include <QStringList>

namespace vetra::db {
class Database;
}

namespace vetra::shell {

class ProgramFolderSetup
{
public:
    // A shared PostgreSQL database instead of the embedded files. No password is ever written:
    // the rows leave it empty, so libpq takes it from its password file.
    struct Server
    {
        QString host;
        int port = 0; // 0: the default
        QString database;
        QString user;
    };

    // The embedded set: Dados/zzoo01.sqlite and its namespace files.
    explicit ProgramFolderSetup(const QString &programFolder);
    ProgramFolderSetup(const QString &programFolder, const Server &server);

    // The first password of the deployment's accounts; without one a password is generated and
    // shown in the answer of run(). A given password is never repeated there.
    void setFirstPassword(const QString &password) { m_firstPassword = password; }

    // Does what is missing and answers one line per thing done. Throws DbError or FileError.
    QStringList run();

    // The history database beside the main one: the file relative to the program folder, or the
    // server database's name.
    static QString embeddedHistoryFile();
    static QString historyDatabaseName(const QString &database);

    // The aliases that get a configuration table ("<alias>.dbf" in Bin), in writing order.
    static const QStringList &aliases();

private:
    QStringList createDatabase();
    QStringList deploy(db::Database &database);
    QStringList createEmbeddedHistory(const QString &dados);
    QStringList createServerHistory(db::Database &main, const db::ConnectionParams &params);
    QStringList writeConfigurationTables();
    QStringList writeVersionFile();
    QString serverName() const;

    QString m_folder;
    bool m_embedded = true;
    Server m_server;
    QString m_firstPassword;
};

} // namespace vetra::shell
