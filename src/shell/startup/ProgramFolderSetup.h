#pragma once
// What "vetra-db init" does: the program folder with Bin, Arquivo_exportado and the databases,
// the configuration tables of every alias, the controleVer row, the deployment's accounts
// (Deployment), with a demo also the demo accounts and campaigns, and the local version file.
// The history database (alias SQLSRVZZOO_Pesq) is a second database with the whole schema:
// Dados/zzoo01_pesq.sqlite beside the main file, or "<database>_pesq" on the server. Databases
// missing on the server are created when the user may create databases. Database files and
// configuration tables are made readable by their owner only. Whatever already exists is kept,
// so running it again changes nothing. On a server the folder is made once the databases are
// there, so a server that refuses leaves no folder behind.

#include "platform/db/ConnectionParams.h"

#include <QMap>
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

    // The central administrator's first password; without one a password is generated. Every
    // generated password is shown in the answer of run(); a given one is never repeated there.
    void setAdministratorPassword(const QString &password) { m_administratorPassword = password; }
    // Adds the demo accounts and campaigns to what is missing.
    void setDemo(bool demo) { m_demo = demo; }

    // Does what is missing and answers one line per thing done. Throws DbError or FileError.
    QStringList run();
    // The first passwords of the accounts the last run() created, by account code.
    const QMap<int, QString> &firstPasswords() const { return m_firstPasswords; }

    // The history database beside the main one: the file relative to the program folder, or the
    // server database's name.
    static QString embeddedHistoryFile();
    static QString historyDatabaseName(const QString &database);

    // The aliases that get a configuration table ("<alias>.dbf" in Bin), in writing order.
    static const QStringList &aliases();

private:
    QStringList createDatabase();
    QStringList createServerDatabase(const db::ConnectionParams &params);
    // Opens the server database; a refusal says, in the tool's words, which user to name or check.
    void connectToServer(db::Database &database) const;
    QStringList deploy(db::Database &database);
    QStringList deployDemo(db::Database &database);
    QStringList createEmbeddedHistory(const QString &dados);
    QStringList completeEmbeddedHistory(const QString &file, bool created);
    QStringList createServerHistory(db::Database &main, const db::ConnectionParams &params);
    QStringList writeConfigurationTables();
    QStringList writeVersionFile();
    QString serverName() const;

    QString m_folder;
    bool m_embedded = true;
    Server m_server;
    QString m_administratorPassword;
    bool m_demo = false;
    QMap<int, QString> m_firstPasswords;
};

} // namespace vetra::shell
