/*
 * Checks the configuration-table layer: its column list and parameter lines, a write read back
 * through DbfReader, refused writes that leave an existing file untouched, and how a row's
 * settings become connection parameters for the embedded and the server engine. Every write goes
 * into a QTemporaryDir, so each test works in a folder that is removed when it ends. The read-back
 * test relies on two things: the reader resolves full column names the file keeps shorter, and
 * values the test never set still appear in the written file.
 */
#include "framework/ConfigTable.h"

#include "platform/files/DbfReader.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using vetra::db::Engine;
using vetra::files::DbfField;
using vetra::files::DbfReader;
using vetra::framework::ConfigTable;

// Pins both the order and the exact spelling of the field list and of the parameter lines.
TEST(ConfigTable, ColumnsAreTheDeployedNamesInTheirOrder)
{
    // The deployed tables carry these names, misspellings included; a renamed column answers 2.
    const QStringList expected{
        "str_alias", "str_dtb_name", "str_serv_name", "str_login", "str_open_mode", "int_schema_cache_size",
        "bool_blob_edit_longging", "str_langdriver", "str_sql_qry_mode", "str_sql_pass_thru", "Int_date_mode",
        "int_schema_cache_time", "int_max_query_time", "int_max_roww", "int_batch_count",
        "bool_enable_schema_cache", "str_schema_cache_dir", "Str_appl_name", "str_national_lang_driver",
        "bool_enable_bcd", "int_tds_packet_size", "int_blobs_to_cache_size", "int_blob_size", "str_password",
        "int_transIsolation", "bool_keep_connection"};
    // Names are gathered in field order, so comparing the whole list catches a reordered column as
    // well as a renamed one.
    QStringList names;
    for (const DbfField &f : ConfigTable::fields())
        names << f.name;
    EXPECT_EQ(names, expected);

    // There are 24 parameter lines against 26 columns, so not every column has a line of its own.
    const QStringList parameters{
        "DATABASE NAME", "SERVER NAME", "USER NAME", "OPEN MODE", "SCHEMA CACHE SIZE", "BLOB EDIT LOGGING",
        "LANGDRIVER", "SQLQRYMODE", "SQLPASSTHRU MODE", "DATE MODE", "SCHEMA CACHE TIME", "MAX QUERY TIME",
        "MAX ROWS", "BATCH COUNT", "ENABLE SCHEMA CACHE", "SCHEMA CACHE DIR", "HOST NAME", "APPLICATION NAME",
        "NATIONAL LANG NAME", "ENABLE BCD", "TDS PACKET SIZE", "BLOBS TO CACHE", "BLOB SIZE", "PASSWORD"};
    QStringList lineNames;
    for (const ConfigTable::Line &l : ConfigTable::lines()) {
        lineNames << l.parameter;
        // A line may name no column, and those lines are not checked here; a line that does name
        // one must find it in the field list, so renaming a column without its line fails.
        if (!l.column.isEmpty()) {
            EXPECT_TRUE(names.contains(l.column)) << l.column.toStdString();
        }
    }
    EXPECT_EQ(lineNames, parameters);
}

// Two rows are written and read back in order, each value looked up by its full column name.
TEST(ConfigTable, WrittenRowsReadBackByTheLongNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vetra_ZPDR.dbf");
    // The second row has a server and a login, with password, isolation and keep-connection
    // overridden after row() built it.
    ConfigTable::Row other = ConfigTable::row("Vetra_ZSCI", "db.example:5433", "zelmora", "vetra");
    other.insert(ConfigTable::kPassword, "segredo");
    other.insert(ConfigTable::kIsolation, 2);
    other.insert(ConfigTable::kKeepConnection, false);
    // The first row has an empty server and a relative database path, the shape of an
    // embedded-database row.
    ConfigTable::write(path, {ConfigTable::row("Vetra_ZPDR", {}, "Dados/zzoo01.sqlite"), other});

    DbfReader table(path, ConfigTable::fieldNames());
    // Every column is found by its full name, also those the file stores shortened.
    for (const DbfField &f : ConfigTable::fields()) {
        // fieldIndex answers a negative number for a name it cannot resolve, so zero or more means
        // the column was found.
        EXPECT_GE(table.fieldIndex(f.name), 0) << f.name.toStdString();
    }
    // Asserted rather than expected, since every value read below needs a current row.
    ASSERT_TRUE(table.next());
    EXPECT_EQ(table.value("str_alias").toString(), "Vetra_ZPDR");
    EXPECT_EQ(table.value("str_dtb_name").toString(), "Dados/zzoo01.sqlite");
    // An empty server is stored and read back as an empty string, not as null.
    EXPECT_EQ(table.value("str_serv_name").toString(), "");
    // This value and the next two were never set by the test; they come from the defaults the
    // written row carries.
    EXPECT_EQ(table.value("str_sql_pass_thru").toString(), "SHARED AUTOCOMMIT");
    EXPECT_EQ(table.value("int_max_roww").toLongLong(), -1);
    EXPECT_EQ(table.value("int_tds_packet_size").toLongLong(), 4096);
    // The same first ten characters, each its own column.
    EXPECT_EQ(table.value("int_schema_cache_size").toLongLong(), 8);
    // These two columns share their first ten characters, "int_schema"; reading 8 from one and -1
    // from the other shows each name resolves to its own column.
    EXPECT_EQ(table.value("int_schema_cache_time").toLongLong(), -1);
    EXPECT_EQ(table.value("bool_enable_bcd").toBool(), false);
    // The logging column gets no value from row(), so it reads back as null rather than false.
    EXPECT_TRUE(table.value("bool_blob_edit_longging").isNull());
    // The first row keeps the defaults 1 and true; the second row's overrides, 2 and false, are
    // checked below.
    EXPECT_EQ(table.value("int_transIsolation").toLongLong(), 1);
    EXPECT_EQ(table.value("bool_keep_connection").toBool(), true);
    ASSERT_TRUE(table.next());
    EXPECT_EQ(table.value("str_serv_name").toString(), "db.example:5433");
    EXPECT_EQ(table.value("str_login").toString(), "vetra");
    EXPECT_EQ(table.value("str_password").toString(), "segredo");
    EXPECT_EQ(table.value("int_transIsolation").toLongLong(), 2);
    EXPECT_EQ(table.value("bool_keep_connection").toBool(), false);
    // Exactly two rows were written, so a third next() answers false.
    EXPECT_FALSE(table.next());
}

// A row key that matches no column makes write throw FileError, and the target path stays absent
// afterwards.
TEST(ConfigTable, WriteRefusesAColumnTheTableDoesNotHave)
{
    QTemporaryDir dir;
    ConfigTable::Row row = ConfigTable::row("Vetra_ZPDR", {}, "Dados/zzoo01.sqlite");
    row.insert("bool_blob_edit_logging", true); // the spelling the tables do not use
    EXPECT_THROW(ConfigTable::write(dir.filePath("t.dbf"), {row}), vetra::files::FileError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("t.dbf")));
}

// Three failing writes over an existing table each throw, leave its bytes unchanged and leave no
// other file in the folder; the file ends readable and writable by its owner only.
TEST(ConfigTable, AFailedWriteLeavesTheOldTableAsItWasAndOnlyItsOwnerReadsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vetra_ZPDR.dbf");
    ConfigTable::Row good = ConfigTable::row("Vetra_ZPDR", "dbserver", "zelmora", "vetra");
    good.insert(ConfigTable::kPassword, "segredo");
    ConfigTable::write(path, {good});
    // Reads the whole file on each call; an unreadable file gives an empty array, which the
    // assertion below rules out for the starting state.
    const auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());

    ConfigTable::Row unknownColumn = ConfigTable::row("Vetra_ZPDR", {}, "Dados/zzoo01.sqlite");
    unknownColumn.insert("bool_blob_edit_logging", true);
    ConfigTable::Row tooWide = ConfigTable::row("Vetra_ZPDR", {}, "Dados/zzoo01.sqlite");
    // Twelve needs two characters, so the isolation column is narrower than that.
    tooWide.insert(ConfigTable::kIsolation, 12);
    const struct { const char *what; QList<ConfigTable::Row> rows; } failures[] = {
        {"a column the table does not have", {unknownColumn}},
        {"a value wider than its column", {tooWide}},
        {"a bad second row", {ConfigTable::row("Vetra_ZSCI", {}, "Dados/zsci.sqlite"), unknownColumn}},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.what);
        EXPECT_THROW(ConfigTable::write(path, f.rows), vetra::files::FileError);
        EXPECT_EQ(bytes(), before);
        // QDir::Hidden is included so that a leftover file whose name starts with a dot would also
        // show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Vetra_ZPDR.dbf"});
    }
    // In Qt the User flags describe the current user, who owns the file here, and mirror its Owner
    // flags. Masking them out leaves the owner bits plus any group and other bits, and the check
    // requires read and write for the owner with nothing else.
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFileInfo(path).permissions() & ~user, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Each case feeds one row's settings through toConnection with the same program folder and checks
// engine, database, host, port and namespace.
TEST(ConfigTable, RowMeaningOnTheTwoEngines)
{
    const QString home = "/srv/vetra";
    struct Case
    {
        const char *alias, *server, *database;
        Engine engine;
        const char *path, *host;
        int port;
        const char *ns;
    };
    // An empty or blank server selects Sqlite and resolves a relative database against home, e.g.
    // "Dados/zsci.sqlite" under "/srv/vetra" gives "/srv/vetra/Dados/zsci.sqlite". An absolute
    // path is kept as is. A server selects Postgres with the database name unchanged; "host:port"
    // splits into host and port, and a bare host leaves port 0.
    const Case cases[] = {
        {"Vetra_ZPDR", "", "Dados/zzoo01.sqlite", Engine::Sqlite, "/srv/vetra/Dados/zzoo01.sqlite", "", 0, ""},
        {"Vetra_ZSCI", "  ", "Dados/zsci.sqlite", Engine::Sqlite, "/srv/vetra/Dados/zsci.sqlite", "", 0, "zsci"},
        {"dadospadrao", "", "/outro/padrao.sqlite", Engine::Sqlite, "/outro/padrao.sqlite", "", 0, "padrao"},
        // The history database holds the whole schema: no namespace.
        {"SQLSRVZZOO_Pesq", "", "Dados/zzoo01_pesq.sqlite", Engine::Sqlite, "/srv/vetra/Dados/zzoo01_pesq.sqlite", "", 0, ""},
        {"Vetra_ZPDR", "dbserver", "zelmora", Engine::Postgres, "zelmora", "dbserver", 0, ""},
        {"SQLSRVZZOO_PESQ", "10.0.0.5:5433", "zelmora_pesq", Engine::Postgres, "zelmora_pesq", "10.0.0.5", 5433, ""},
        {"DadosControle", "dbserver", "zelmora", Engine::Postgres, "zelmora", "dbserver", 0, ""},
    };
    for (const Case &c : cases) {
        // The trace carries both alias and server because some cases share an alias.
        SCOPED_TRACE(std::string(c.alias) + " / " + c.server);
        ConfigTable::Settings s;
        s.serverName = c.server;
        s.databaseName = c.database;
        s.login = "vetra";
        s.password = "segredo";
        s.isolationLevel = 2;
        s.keepConnection = true;
        s.clientHostName = "ESTACAO1";
        // Isolation, keep-connection and client host name are the same in every case and must pass
        // through unchanged on both engines.
        const vetra::db::ConnectionParams p = ConfigTable::toConnection(c.alias, s, home);
        EXPECT_EQ(p.engine, c.engine);
        EXPECT_EQ(p.database, c.path);
        EXPECT_EQ(p.host, c.host);
        EXPECT_EQ(p.port, c.port);
        EXPECT_EQ(p.defaultNamespace, c.ns);
        EXPECT_EQ(p.isolationLevel, 2);
        EXPECT_TRUE(p.keepConnection);
        EXPECT_EQ(p.clientHostName, "ESTACAO1");
        // Credentials only mean something to the server.
        EXPECT_EQ(p.user, c.engine == Engine::Postgres ? "vetra" : "");
        EXPECT_EQ(p.password, c.engine == Engine::Postgres ? "segredo" : "");
    }
}

// The port part is not a number, is empty, has no host before it, or lies above 65535; each makes
// toConnection throw invalid_argument rather than fall back to a default.
TEST(ConfigTable, AServerNameWithABadPortIsRefused)
{
    for (const char *server : {"dbserver:abc", "dbserver:", ":5432", "dbserver:70000"}) {
        SCOPED_TRACE(server);
        ConfigTable::Settings s;
        s.serverName = server;
        s.databaseName = "zelmora";
        EXPECT_THROW(ConfigTable::toConnection("Vetra_ZPDR", s, "/srv/vetra"), std::invalid_argument);
    }
}
