#pragma once
// What "vetra-db init" does: the program folder with Bin, Arquivo_exportado and the databases,
// the configuration tables of every alias, the controleVer row and the local version file.
// Whatever already exists is kept, so running it again changes nothing.

#include <QString>
#include <QStringList>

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

    // Does what is missing and answers one line per thing done. Throws DbError or FileError.
    QStringList run();

    // The aliases that get a configuration table ("<alias>.dbf" in Bin), in writing order.
    static const QStringList &aliases();

private:
    QStringList createDatabase();
    QStringList writeConfigurationTables();
    QStringList writeVersionFile();
    QString serverName() const;

    QString m_folder;
    bool m_embedded = true;
    Server m_server;
};

} // namespace vetra::shell
