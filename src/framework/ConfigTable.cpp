/*
 * Defines the 26-column layout of the per-alias configuration table, the parameter lines that name
 * those columns, a default row, the writing of rows and the turning of connection settings into
 * connection parameters. fields() is the one list of columns in table order: fieldNames() and
 * write() both walk it, so a row's values land by column position whatever order the row's hash
 * holds them in. lines() and row() name the same columns by the same strings. toConnection() reads
 * the server name alone to choose between the embedded file and a server.
 */
#include "framework/ConfigTable.h"

#include "platform/files/DbfWriter.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>

namespace vetra::framework {

using files::DbfField;

// Shared by fields(), row() and lines(), so a renamed column changes in every one of them at once.
const QString ConfigTable::kAlias = QStringLiteral("str_alias");
const QString ConfigTable::kDatabaseName = QStringLiteral("str_dtb_name");
const QString ConfigTable::kServerName = QStringLiteral("str_serv_name");
const QString ConfigTable::kLogin = QStringLiteral("str_login");
const QString ConfigTable::kPassword = QStringLiteral("str_password");
const QString ConfigTable::kIsolation = QStringLiteral("int_transIsolation");
const QString ConfigTable::kKeepConnection = QStringLiteral("bool_keep_connection");

// A function-local static, built on the first call and handed out by reference after that; its
// order is the column order of every table written.
const QList<DbfField> &ConfigTable::fields()
{
    // Names exactly as the deployed tables have them: "longging", "roww" and "lang_driver" too.
    static const QList<DbfField> list{
        DbfField::character(kAlias, 30),
        DbfField::character(kDatabaseName, 120),
        DbfField::character(kServerName, 80),
        DbfField::character(kLogin, 40),
        DbfField::character(QStringLiteral("str_open_mode"), 20),
        DbfField::integer(QStringLiteral("int_schema_cache_size"), 6),
        DbfField::logical(QStringLiteral("bool_blob_edit_longging")),
        DbfField::character(QStringLiteral("str_langdriver"), 20),
        DbfField::character(QStringLiteral("str_sql_qry_mode"), 20),
        DbfField::character(QStringLiteral("str_sql_pass_thru"), 30),
        DbfField::integer(QStringLiteral("Int_date_mode"), 2),
        DbfField::integer(QStringLiteral("int_schema_cache_time"), 6),
        DbfField::integer(QStringLiteral("int_max_query_time"), 6),
        DbfField::integer(QStringLiteral("int_max_roww"), 10),
        DbfField::integer(QStringLiteral("int_batch_count"), 6),
        DbfField::logical(QStringLiteral("bool_enable_schema_cache")),
        DbfField::character(QStringLiteral("str_schema_cache_dir"), 120),
        DbfField::character(QStringLiteral("Str_appl_name"), 30),
        DbfField::character(QStringLiteral("str_national_lang_driver"), 30),
        DbfField::logical(QStringLiteral("bool_enable_bcd")),
        DbfField::integer(QStringLiteral("int_tds_packet_size"), 6),
        DbfField::integer(QStringLiteral("int_blobs_to_cache_size"), 6),
        DbfField::integer(QStringLiteral("int_blob_size"), 6),
        DbfField::character(kPassword, 60),
        DbfField::integer(kIsolation, 1),
        DbfField::logical(kKeepConnection),
    };
    return list;
}

// In fields() order, so the names line up with the columns.
QStringList ConfigTable::fieldNames()
{
    QStringList names;
    for (const DbfField &f : fields())
        names << f.name;
    return names;
}

// 24 lines naming 23 columns: str_alias, int_transIsolation and bool_keep_connection have no line.
// HOST NAME has an empty column, so no field is looked up for it.
const QList<ConfigTable::Line> &ConfigTable::lines()
{
    static const QList<Line> list{
        {QStringLiteral("DATABASE NAME"), kDatabaseName},
        {QStringLiteral("SERVER NAME"), kServerName},
        {QStringLiteral("USER NAME"), kLogin},
        {QStringLiteral("OPEN MODE"), QStringLiteral("str_open_mode")},
        {QStringLiteral("SCHEMA CACHE SIZE"), QStringLiteral("int_schema_cache_size")},
        {QStringLiteral("BLOB EDIT LOGGING"), QStringLiteral("bool_blob_edit_longging")},
        {QStringLiteral("LANGDRIVER"), QStringLiteral("str_langdriver")},
        {QStringLiteral("SQLQRYMODE"), QStringLiteral("str_sql_qry_mode")},
        {QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("str_sql_pass_thru")},
        {QStringLiteral("DATE MODE"), QStringLiteral("Int_date_mode")},
        {QStringLiteral("SCHEMA CACHE TIME"), QStringLiteral("int_schema_cache_time")},
        {QStringLiteral("MAX QUERY TIME"), QStringLiteral("int_max_query_time")},
        {QStringLiteral("MAX ROWS"), QStringLiteral("int_max_roww")},
        {QStringLiteral("BATCH COUNT"), QStringLiteral("int_batch_count")},
        {QStringLiteral("ENABLE SCHEMA CACHE"), QStringLiteral("bool_enable_schema_cache")},
        {QStringLiteral("SCHEMA CACHE DIR"), QStringLiteral("str_schema_cache_dir")},
        {QStringLiteral("HOST NAME"), QString()},
        {QStringLiteral("APPLICATION NAME"), QStringLiteral("Str_appl_name")},
        {QStringLiteral("NATIONAL LANG NAME"), QStringLiteral("str_national_lang_driver")},
        {QStringLiteral("ENABLE BCD"), QStringLiteral("bool_enable_bcd")},
        {QStringLiteral("TDS PACKET SIZE"), QStringLiteral("int_tds_packet_size")},
        {QStringLiteral("BLOBS TO CACHE"), QStringLiteral("int_blobs_to_cache_size")},
        {QStringLiteral("BLOB SIZE"), QStringLiteral("int_blob_size")},
        {QStringLiteral("PASSWORD"), kPassword},
    };
    return list;
}

// Seven columns are left out (str_langdriver, str_sql_qry_mode, bool_blob_edit_longging,
// str_schema_cache_dir, Str_appl_name, str_national_lang_driver and the password), so write()
// leaves them blank.
ConfigTable::Row ConfigTable::row(const QString &alias, const QString &serverName, const QString &databaseName,
                                  const QString &login)
{
    return Row{
        {kAlias, alias},
        {kDatabaseName, databaseName},
        {kServerName, serverName},
        {kLogin, login},
        {QStringLiteral("str_open_mode"), QStringLiteral("READ/WRITE")},
        {QStringLiteral("int_schema_cache_size"), 8},
        {QStringLiteral("str_sql_pass_thru"), QStringLiteral("SHARED AUTOCOMMIT")},
        {QStringLiteral("Int_date_mode"), 0},
        {QStringLiteral("int_schema_cache_time"), -1},
        {QStringLiteral("int_max_query_time"), 300},
        {QStringLiteral("int_max_roww"), -1},
        {QStringLiteral("int_batch_count"), 200},
        {QStringLiteral("bool_enable_schema_cache"), false},
        {QStringLiteral("bool_enable_bcd"), false},
        {QStringLiteral("int_tds_packet_size"), 4096},
        {QStringLiteral("int_blobs_to_cache_size"), 64},
        {QStringLiteral("int_blob_size"), 32},
        {kIsolation, 1},
        {kKeepConnection, true},
    };
}

// Each row's keys are checked before that row is appended, so an unknown column throws before any
// of its values are written.
void ConfigTable::write(const QString &path, const QList<Row> &rows)
{
    files::DbfWriter table(path, fields(),
                           files::DbfWriter::Option::ReplaceAtomically | files::DbfWriter::Option::OwnerOnly);
    for (const Row &r : rows) {
        // A linear scan over the 26 columns for every key; a key with different case, such as
        // "str_alias" against "Str_alias", counts as unknown.
        for (auto it = r.constBegin(); it != r.constEnd(); ++it) {
            const bool known = std::any_of(fields().cbegin(), fields().cend(),
                                           [&](const DbfField &f) { return f.name == it.key(); });
            if (!known)
                throw files::FileError(files::FileError::Kind::WriteFailed, path,
                                       QStringLiteral("A tabela de configuração não tem a coluna %1.").arg(it.key()));
        }
        // QHash::value gives an invalid QVariant for a column the row leaves out, and that becomes
        // the blank value.
        QVariantList values;
        for (const DbfField &f : fields())
            values << r.value(f.name);
        table.appendRow(values);
    }
    // Reached only when every row was accepted; any throw above skips it.
    table.close();
}

// The settings that both engines share are copied first, so both branches return them.
db::ConnectionParams ConfigTable::toConnection(const QString &alias, const Settings &settings,
                                               const QString &programFolder)
{
    db::ConnectionParams p;
    p.isolationLevel = settings.isolationLevel;
    p.keepConnection = settings.keepConnection;
    p.clientHostName = settings.clientHostName;
    p.defaultNamespace = defaultNamespace(alias);

    // Trimmed, so a server name of only spaces also means the embedded file.
    const QString server = settings.serverName.trimmed();
    if (server.isEmpty()) {
        p.engine = db::Engine::Sqlite;
        // Example: programFolder "/prog/Bin" and databaseName " dados/../x.db " give
        // "/prog/Bin/x.db". An absolute databaseName is kept as it is, only cleaned.
        p.database = QDir::cleanPath(QDir(programFolder).absoluteFilePath(settings.databaseName.trimmed()));
        return p;
    }

    p.engine = db::Engine::Postgres;
    p.database = settings.databaseName.trimmed();
    p.user = settings.login.trimmed();
    // Not trimmed, unlike the other values, so spaces in the password are kept.
    p.password = settings.password;
    // The port is whatever follows the last colon. "db1:5433" gives host "db1" and port 5433.
    // "db1:" fails the number test and ":5433" has an empty host, so both throw.
    const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    // With no colon, the port keeps the ConnectionParams default.
    if (colon < 0) {
        p.host = server;
        return p;
    }
    bool ok = false;
    p.host = server.left(colon).trimmed();
    p.port = server.mid(colon + 1).trimmed().toInt(&ok);
    // Accepts ports from 1 to 65535. A port of 0, a negative port or "70000" throws.
    if (!ok || p.port <= 0 || p.port > 65535 || p.host.isEmpty())
        throw std::invalid_argument(QStringLiteral("Nome de servidor inválido: %1").arg(server).toStdString());
    return p;
}

QString ConfigTable::defaultNamespace(const QString &alias)
{
    // Trimmed and upper-cased before the comparison, so " vetra_zsci " gives "zsci". Any other
    // alias gives an empty string.
    const QString key = alias.trimmed().toUpper();
    if (key == QLatin1String("VETRA_ZSCI"))
        return QStringLiteral("zsci");
    if (key == QLatin1String("DADOSPADRAO"))
        return QStringLiteral("padrao");
    return {};
}

} // namespace vetra::framework
