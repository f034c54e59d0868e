/*
 * Prepares a program folder in a fixed order: folders, database and schema, controleVer row, one
 * configuration table per alias in Bin, then the version file. Each step skips what already exists
 * and returns one line per thing it did, and run joins those lines in order. A thrown error stops
 * the run, but the earlier steps stay done, so running again continues from where it failed. The
 * embedded mode uses a SQLite file under Dados; the server mode uses a PostgreSQL host, database
 * and user from Server.
 */
#include "shell/ProgramFolderSetup.h"

#include "shell/ConfigTable.h"
#include "shell/Version.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vetra::shell {

namespace {

// The embedded main database file, created under Dados.
const QString kMainFile = QStringLiteral("zzoo01.sqlite");

void makeFolder(const QString &path, QStringList &done)
{
    // An existing directory is accepted silently and adds no line.
    if (QFileInfo(path).isDir())
        return;
    // mkpath also creates any missing parent folders; failure becomes a FileError naming the path.
    if (!QDir().mkpath(path))
        throw files::FileError(files::FileError::Kind::WriteFailed, path,
                               QStringLiteral("Não foi possível criar a pasta %1.").arg(path));
    done << QStringLiteral("Pasta criada: ") + path;
}

} // namespace

ProgramFolderSetup::ProgramFolderSetup(const QString &programFolder)
    : m_folder(programFolder)
{
}

// Only this constructor turns m_embedded off; the one-argument constructor keeps the default true.
ProgramFolderSetup::ProgramFolderSetup(const QString &programFolder, const Server &server)
    : m_folder(programFolder), m_embedded(false), m_server(server)
{
}

const QStringList &ProgramFolderSetup::aliases()
{
    // The list is built once and shared; its order is the order in which writeConfigurationTables
    // writes tables.
    static const QStringList names{QStringLiteral("Vetra_ZPDR"), QStringLiteral("Vetra_ZSCI"),
                                   QStringLiteral("DadosPadrao"), QStringLiteral("DadosControle"),
                                   QStringLiteral("SQLSRVZZOO_Pesq")};
    return names;
}

QStringList ProgramFolderSetup::run()
{
    QStringList done;
    const QDir home(m_folder);
    // The root folder comes first so its "Pasta criada" line precedes those of Bin and
    // Arquivo_exportado.
    makeFolder(m_folder, done);
    makeFolder(home.filePath(QStringLiteral("Bin")), done);
    makeFolder(home.filePath(QStringLiteral("Arquivo_exportado")), done);
    // The database comes before the tables and the version file. If the database step fails, no
    // table or version file is written.
    done << createDatabase();
    done << writeConfigurationTables();
    done << writeVersionFile();
    return done;
}

QString ProgramFolderSetup::serverName() const
{
    // A port of 0 or less gives the host alone. Host "db" with port 5432 gives "db:5432".
    return m_server.port > 0 ? m_server.host + QLatin1Char(':') + QString::number(m_server.port) : m_server.host;
}

QStringList ProgramFolderSetup::createDatabase()
{
    QStringList done;
    db::ConnectionParams params;
    if (m_embedded) {
        const QString dados = QDir(m_folder).filePath(QStringLiteral("Dados"));
        makeFolder(dados, done);
        params.engine = db::Engine::Sqlite;
        params.database = QDir(dados).filePath(kMainFile);
        // An empty file is created only when none exists. An existing database file is opened as
        // it is, and f closes when it goes out of scope.
        if (!QFileInfo::exists(params.database)) {
            QFile f(params.database);
            if (!f.open(QIODevice::WriteOnly))
                throw files::FileError(files::FileError::Kind::WriteFailed, params.database, f.errorString());
            done << QStringLiteral("Banco criado: ") + params.database;
        }
    } else {
        // No password is set on the server parameters.
        params.engine = db::Engine::Postgres;
        params.host = m_server.host;
        params.port = m_server.port;
        params.database = m_server.database;
        params.user = m_server.user;
    }

    db::Database database(QStringLiteral("vetra_db_init"), params);
    // Each file the loader reports as applied becomes one "Esquema aplicado" line.
    const QStringList applied = db::SchemaLoader().apply(database);
    for (const QString &file : applied)
        done << QStringLiteral("Esquema aplicado: ") + file;

    // The published version equals the installed one, so a fresh folder starts without the updater.
    db::Query count(database);
    count.setSql(QStringLiteral("select count(*) as n from controleVer"));
    count.open();
    // A row is inserted only into an empty controleVer, so a rerun never adds a second row or
    // overwrites a recorded version.
    if (count.field(QStringLiteral("n")).asInt() == 0) {
        db::Query insert(database);
        insert.setSql(QStringLiteral("insert into controleVer (CodControleVer, Ver, Descricao, Data) "
                                     "values (:pcod, :pver, :pdescricao, :pdata)"));
        insert.bind(QStringLiteral("pcod"), 1);
        insert.bind(QStringLiteral("pver"), kInstalledVersion);
        insert.bind(QStringLiteral("pdescricao"), QStringLiteral("Versão ") + QLatin1String(kVersionText));
        insert.bind(QStringLiteral("pdata"), QDateTime::currentDateTime());
        insert.exec();
        done << QStringLiteral("Versão %1 registrada em controleVer").arg(kInstalledVersion);
    }
    return done;
}

QStringList ProgramFolderSetup::writeConfigurationTables()
{
    // Relative to the program folder, so the folder can move.
    static const QHash<QString, QString> embeddedFiles{
        {QStringLiteral("Vetra_ZPDR"), QStringLiteral("Dados/zzoo01.sqlite")},
        {QStringLiteral("Vetra_ZSCI"), QStringLiteral("Dados/zsci.sqlite")},
        {QStringLiteral("DadosPadrao"), QStringLiteral("Dados/padrao.sqlite")},
        {QStringLiteral("DadosControle"), QStringLiteral("Dados/zzoo01.sqlite")},
        {QStringLiteral("SQLSRVZZOO_Pesq"), QStringLiteral("Dados/historico.sqlite")},
    };
    QStringList done;
    const QDir bin(QDir(m_folder).filePath(QStringLiteral("Bin")));
    for (const QString &alias : aliases()) {
        const QString path = bin.filePath(alias + QStringLiteral(".dbf"));
        // An existing table is kept even if it points elsewhere, so switching between embedded and
        // server mode does not rewrite it.
        if (QFileInfo::exists(path))
            continue;
        // Embedded rows leave the server blank and give a path relative to the program folder.
        // Server rows give host[:port], the database and the user.
        const ConfigTable::Row row = m_embedded
            ? ConfigTable::row(alias, {}, embeddedFiles.value(alias))
            : ConfigTable::row(alias, serverName(), m_server.database, m_server.user);
        ConfigTable::write(path, {row});
        done << QStringLiteral("Tabela de configuração criada: ") + path;
    }
    return done;
}

QStringList ProgramFolderSetup::writeVersionFile()
{
    const QString path = QDir(m_folder).filePath(QStringLiteral("contoleVer.txt"));
    if (QFileInfo::exists(path))
        return {};
    QFile f(path);
    // NewOnly makes open fail rather than truncate if the file appears after the exists check. The
    // file holds the installed version number and a CRLF.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || f.write(QByteArray::number(kInstalledVersion) + "\r\n") < 0 || !f.flush())
        throw files::FileError(files::FileError::Kind::WriteFailed, path, f.errorString());
    return {QStringLiteral("Arquivo de versão criado: ") + path};
}

} // namespace vetra::shell
