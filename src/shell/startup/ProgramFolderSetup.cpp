/*
 * Prepares a program folder to run: its folders, and the main database, either an SQLite file
 * under Dados or a PostgreSQL database on a server. It also applies that database's schema and
 * first version record and creates the deployment accounts and the history database. Last come one
 * configuration table per alias in Bin and the version file. run() drives these steps in order and
 * gathers one readable line per thing made. Each step skips what already exists, so a second run
 * reports only what was missing. The first passwords handed out are kept in m_firstPasswords,
 * keyed by account code.
 */
#include "shell/startup/ProgramFolderSetup.h"
#include "platform/db/DbError.h"

#include "framework/ConfigTable.h"
#include "shell/startup/Version.h"
#include "shell/startup/Deployment.h"
#include "shell/records/ProgramDatabases.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vetra::shell {

using vetra::framework::ConfigTable;

namespace {

// The main database's file name; the history file sits beside it in Dados.
const QString kMainFile = QStringLiteral("zzoo01.sqlite");
const QString kHistoryFile = QStringLiteral("zzoo01_pesq.sqlite");

// An existing folder is left as it is and not reported. ownerOnly creates the folder with
// os::makeOwnerOnlyFolder instead of mkpath. A failure throws FileError naming the path.
void makeFolder(const QString &path, QStringList &done, bool ownerOnly = false)
{
    if (QFileInfo(path).isDir())
        return;
    if (!(ownerOnly ? os::makeOwnerOnlyFolder(path) : QDir().mkpath(path)))
        throw files::FileError(files::FileError::Kind::WriteFailed, path,
                               QStringLiteral("Não foi possível criar a pasta %1.").arg(path));
    done << QStringLiteral("Pasta criada: ") + path;
}

} // namespace

ProgramFolderSetup::ProgramFolderSetup(const QString &programFolder)
    : m_folder(programFolder)
{
}

// The server form turns m_embedded off; the one-argument form keeps the member's default.
ProgramFolderSetup::ProgramFolderSetup(const QString &programFolder, const Server &server)
    : m_folder(programFolder), m_embedded(false), m_server(server)
{
}

const QStringList &ProgramFolderSetup::aliases()
{
    // The aliases whose tables writeConfigurationTables writes into Bin, one table per name.
    static const QStringList names{QStringLiteral("Vetra_ZPDR"), QStringLiteral("Vetra_ZSCI"),
                                   QStringLiteral("DadosPadrao"), QStringLiteral("DadosControle"),
                                   QStringLiteral("SQLSRVZZOO_Pesq")};
    return names;
}

QStringList ProgramFolderSetup::run()
{
    // Cleared so that the map holds only the passwords handed out by this run.
    m_firstPasswords.clear();
    // A server's databases come first, so a server that refuses leaves no folder half-made; the
    // embedded databases live inside the folder.
    const QStringList server = m_embedded ? QStringList() : createDatabase();
    QStringList done;
    const QDir home(m_folder);
    makeFolder(m_folder, done);
    makeFolder(home.filePath(QStringLiteral("Bin")), done);
    // The exports hold owners' names, addresses and results.
    makeFolder(home.filePath(QStringLiteral("Arquivo_exportado")), done, true);
    // The server's lines were gathered before the folders were made, but they are listed after
    // them.
    done << (m_embedded ? createDatabase() : server);
    done << writeConfigurationTables();
    done << writeVersionFile();
    return done;
}

QString ProgramFolderSetup::embeddedHistoryFile()
{
    return QStringLiteral("Dados/") + kHistoryFile;
}

QString ProgramFolderSetup::historyDatabaseName(const QString &database)
{
    // A database named "zzoo" gets the history database "zzoo_pesq".
    return database + QStringLiteral("_pesq");
}

QString ProgramFolderSetup::serverName() const
{
    // Port 5432 on host "db" gives "db:5432"; a port of 0 or less gives the host alone.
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
        // An existing file is reused rather than replaced.
        if (!QFileInfo::exists(params.database)) {
            db::Database::createSqliteFile(params.database);
            done << QStringLiteral("Banco criado: ") + params.database;
        }
    } else {
        params.engine = db::Engine::Postgres;
        params.host = m_server.host;
        params.port = m_server.port;
        params.database = m_server.database;
        params.user = m_server.user;
        // The database is created on the server before any connection to it is tried.
        done << createServerDatabase(params);
    }

    db::Database database(QStringLiteral("vetra_db_init"), params);
    // Only the server connection is opened here, so that a refusal becomes connectToServer's usage
    // message.
    if (!m_embedded)
        connectToServer(database);
    const QStringList applied = db::SchemaLoader().apply(database);
    for (const QString &file : applied)
        done << QStringLiteral("Esquema aplicado: ") + file;

    // The published version equals the installed one, so a fresh folder starts without the updater.
    if (ProgramDatabases::publishFirstVersion(database, kInstalledVersion,
                                              QStringLiteral("Versão ") + QLatin1String(kVersionText),
                                              QDateTime::currentDateTime()))
        done << QStringLiteral("Versão %1 registrada em controleVer").arg(kInstalledVersion);
    // Accounts go into the main database, plus the demo data when m_demo is set; their first
    // passwords land in m_firstPasswords.
    done << deploy(database);
    if (m_embedded)
        done << createEmbeddedHistory(QFileInfo(params.database).absolutePath());
    else
        done << createServerHistory(database, params);
    return done;
}

QStringList ProgramFolderSetup::createServerDatabase(const db::ConnectionParams &params)
{
    // Asked on the server's own maintenance database, which every user may usually reach.
    db::ConnectionParams maintenance = params;
    // Same host, port and user; only the database changes.
    maintenance.database = QStringLiteral("postgres");
    db::Database server(QStringLiteral("vetra_db_init_server"), maintenance);
    try {
        server.open();
    } catch (const db::DbError &e) {
        // A lost connection or a cancelled wait is passed on unchanged; every other error is
        // swallowed here.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        return {}; // refused there: the database's own connection then says what is wrong
    }
    try {
        // False means the database already existed, which produces no line.
        if (!ProgramDatabases::createServerDatabaseIfMissing(server, params.database))
            return {};
    } catch (const db::DbError &e) {
        // A failed creation becomes a usage error naming the database and the engine's trimmed
        // message.
        throw db::DbError::usage({}, QStringLiteral("O banco %1 não existe e não pôde ser criado (%2).")
                                         .arg(params.database, e.engineText().trimmed()));
    }
    return {QStringLiteral("Banco criado: ") + params.database};
}

void ProgramFolderSetup::connectToServer(db::Database &database) const
{
    try {
        database.open();
    } catch (const db::DbError &e) {
        // Only a lost connection is passed on unchanged. Every other error becomes a usage error
        // naming the server and the engine's text.
        if (e.isConnectionLost())
            throw;
        // A server that answered and refused: without --user, libpq logged in as the system's user.
        const QString hint =
            m_server.user.isEmpty()
                ? QStringLiteral("Sem --user, o usuário do banco é o do sistema (ou o de PGUSER); informe-o com --user USUARIO.")
                : QStringLiteral("Confira o usuário de --user (%1): ele deve existir no servidor e poder entrar no banco %2, "
                                 "com a senha de PGPASSWORD ou do arquivo de senhas do PostgreSQL.")
                      .arg(m_server.user, m_server.database);
        throw db::DbError::usage({}, QStringLiteral("O servidor %1 recusou a conexão (%2). %3")
                                         .arg(serverName(), e.engineText().simplified(), hint));
    }
}

QStringList ProgramFolderSetup::deploy(db::Database &database)
{
    QStringList done;
    for (const Deployment::Created &c : Deployment::install(database, m_administratorPassword)) {
        // A created entry is either the supervisor or the administrator, so any code other than
        // supervisorCode is the administrator.
        const bool supervisor = c.account.cdauxsan == Deployment::supervisorCode();
        // A password the caller supplied is not echoed; the line names VETRA_ADMIN_PASSWORD
        // instead. Generated passwords are printed.
        const bool given = !supervisor && !m_administratorPassword.isEmpty();
        // Every created account's password is kept, whether it was supplied or generated.
        m_firstPasswords.insert(c.account.cdauxsan, c.password);
        done << QStringLiteral("%1: código %2, senha inicial %3")
                    .arg(supervisor ? QStringLiteral("Supervisor central") : QStringLiteral("Administrador central"))
                    .arg(c.account.cdauxsan)
                    .arg(given ? QStringLiteral("a de VETRA_ADMIN_PASSWORD") : c.password);
    }
    if (m_demo)
        done << deployDemo(database);
    return done;
}

QStringList ProgramFolderSetup::deployDemo(db::Database &database)
{
    QStringList done;
    const QList<Deployment::Created> created = Deployment::installDemoAccounts(database);
    // The heading is written only when at least one demo account was created.
    if (!created.isEmpty())
        done << QStringLiteral("Usuários de demonstração (distrito, código, nome, perfil, senha inicial):");
    for (const Deployment::Created &c : created) {
        m_firstPasswords.insert(c.account.cdauxsan, c.password);
        // The district is zero-padded to four digits, so the laboratory's 0 prints as 0000 and
        // district 3000 as 3000.
        done << QStringLiteral("  %1  %2  %3  %4  %5")
                    .arg(c.account.nridedis, 4, 10, QLatin1Char('0'))
                    .arg(c.account.cdauxsan)
                    .arg(c.account.nmauxsan, c.account.cdatisan, c.password);
    }
    if (Deployment::installCampaigns(database))
        done << QStringLiteral("Inquérito canino e operação de inseticida de demonstração criados");
    return done;
}

QStringList ProgramFolderSetup::createEmbeddedHistory(const QString &dados)
{
    const QString file = QDir(dados).filePath(kHistoryFile);
    // Taken before completeEmbeddedHistory runs, since that call creates the file.
    const bool created = !QFileInfo::exists(file);
    db::ConnectionParams params;
    params.engine = db::Engine::Sqlite;
    params.database = file;
    QStringList done;
    // The schema is completed when the file is new or its schema is incomplete; otherwise the file
    // is left alone.
    if (created || ProgramDatabases::schemaIncomplete(params))
        done << completeEmbeddedHistory(file, created);
    if (m_demo) {
        db::Database history(QStringLiteral("vetra_db_init_pesq"), params);
        // With m_demo, the history database also gets the inquiry and the operation, each only
        // into an empty table.
        if (Deployment::installCampaigns(history))
            done << QStringLiteral("Inquérito canino e operação de inseticida de demonstração criados no banco de pesquisa");
    }
    return done;
}

QStringList ProgramFolderSetup::completeEmbeddedHistory(const QString &file, bool created)
{
    // The schema files also fill the namespace databases beside the main file, which the history
    // file shares: it takes its schema alone in a scratch folder and then moves back.
    const QString dados = QFileInfo(file).absolutePath();
    // The scratch folder sits inside Dados and is removed with its contents when scratch goes out
    // of scope.
    QTemporaryDir scratch(QDir(dados).filePath(QStringLiteral(".pesq-XXXXXX")));
    if (!scratch.isValid())
        throw files::FileError(files::FileError::Kind::WriteFailed, dados, scratch.errorString());
    // The history file takes the main file's name inside the scratch folder. A new file has
    // nothing to move and is made there by createEmbedded.
    const QString alone = QDir(scratch.path()).filePath(kMainFile);
    if (!created && !QFile::rename(file, alone))
        throw files::FileError(files::FileError::Kind::WriteFailed, file, QStringLiteral("Não foi possível mover o arquivo."));
    QStringList done;
    if (created)
        done << QStringLiteral("Banco de pesquisa criado: ") + file;
    try {
        for (const QString &applied : db::SchemaLoader().createEmbedded(scratch.path()))
            done << QStringLiteral("Esquema aplicado no banco de pesquisa: ") + applied;
    } catch (...) {
        // On any failure the file is moved back before the error goes on. This keeps an existing
        // history file out of the scratch folder that is about to be removed.
        QFile::rename(alone, file);
        throw;
    }
    // The finished file returns under its own name, beside the main file.
    if (!QFile::rename(alone, file))
        throw files::FileError(files::FileError::Kind::WriteFailed, file, QStringLiteral("Não foi possível mover o arquivo."));
    return done;
}

QStringList ProgramFolderSetup::createServerHistory(db::Database &main, const db::ConnectionParams &params)
{
    db::ConnectionParams history = params;
    history.database = historyDatabaseName(params.database);
    QStringList done;
    try {
        // Created through the main database's connection, on the same server.
        if (ProgramDatabases::createServerDatabaseIfMissing(main, history.database))
            done << QStringLiteral("Banco de pesquisa criado: ") + history.database;
    } catch (const db::DbError &e) {
        // A failure here does not throw, because the main database is already set up. The line
        // asks the operator to create the history database and run init again.
        return {QStringLiteral("Banco de pesquisa %1 não criado (%2); crie-o e rode init de novo")
                    .arg(history.database, e.engineText().trimmed())};
    }
    db::Database database(QStringLiteral("vetra_db_init_pesq"), history);
    for (const QString &applied : db::SchemaLoader().apply(database))
        done << QStringLiteral("Esquema aplicado no banco de pesquisa: ") + applied;
    if (m_demo && Deployment::installCampaigns(database))
        done << QStringLiteral("Inquérito canino e operação de inseticida de demonstração criados no banco de pesquisa");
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
        {QStringLiteral("SQLSRVZZOO_Pesq"), embeddedHistoryFile()},
    };
    QStringList done;
    const QDir bin(QDir(m_folder).filePath(QStringLiteral("Bin")));
    for (const QString &alias : aliases()) {
        const QString path = bin.filePath(alias + QStringLiteral(".dbf"));
        // An existing table is kept as it is and not reported.
        if (QFileInfo::exists(path))
            continue;
        // On a server, every alias names serverName, the main database and the user. The exception
        // is SQLSRVZZOO_Pesq, which names the history database.
        const ConfigTable::Row row = m_embedded
            ? ConfigTable::row(alias, {}, embeddedFiles.value(alias))
            : ConfigTable::row(alias, serverName(),
                               alias == QLatin1String("SQLSRVZZOO_Pesq") ? historyDatabaseName(m_server.database)
                                                                          : m_server.database,
                               m_server.user);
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
    // NewOnly makes the open fail if the file appeared after the check. The content is the
    // installed version number in decimal, followed by CR LF.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || f.write(QByteArray::number(kInstalledVersion) + "\r\n") < 0 || !f.flush())
        throw files::FileError(files::FileError::Kind::WriteFailed, path, f.errorString());
    return {QStringLiteral("Arquivo de versão criado: ") + path};
}

} // namespace vetra::shell
