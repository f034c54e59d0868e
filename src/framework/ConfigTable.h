#pragma once
// The local configuration tables: one dBase table per alias in the Bin folder, one row per
// alias, with the exact column names the configurator reads (misspellings included).

#include "platform/db/ConnectionParams.h"
#include "platform/files/DbfField.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::framework {

class ConfigTable
{
public:
    // Column names the configurator needs beyond the parameter lines.
    static const QString kAlias;           // str_alias
    static const QString kDatabaseName;    // str_dtb_name
    static const QString kServerName;      // str_serv_name
    static const QString kLogin;           // str_login
    static const QString kPassword;        // str_password
    static const QString kIsolation;       // int_transIsolation
    static const QString kKeepConnection;  // bool_keep_connection

    // The 26 columns in table order, with the dBase type the writer gives them.
    static const QList<files::DbfField> &fields();
    // Their names, for reading a table by them (DbfReader).
    static QStringList fieldNames();

    // One parameter line: its name ("DATABASE NAME") and the column it comes from. HOST NAME has
    // no column: it is the workstation's name.
    struct Line
    {
        QString parameter;
        QString column;
    };
    // The 24 parameter lines in order.
    static const QList<Line> &lines();

    // Column name -> value; columns left out are written blank.
    using Row = QHash<QString, QVariant>;
    // A row with the tuning values of the design-time parameters, kept connection and read
    // committed; serverName empty means the embedded file databaseName (see toConnection).
    static Row row(const QString &alias, const QString &serverName, const QString &databaseName,
                   const QString &login = {});
    // Writes a table holding rows, readable by its owner only (it may hold a server password).
    // An existing table is replaced at once when the new one is whole and on the disk, so a
    // failure or a crash leaves the old one as it was. A key that is not a column, or a value
    // that does not fit, throws FileError.
    static void write(const QString &path, const QList<Row> &rows);

    // What a row says about the connection itself; the tuning values have no effect here.
    struct Settings
    {
        QString serverName;
        QString databaseName;
        QString login;
        QString password;
        int isolationLevel = 1;
        bool keepConnection = false;
        QString clientHostName;
    };
    // An empty server name: the embedded SQLite file named by databaseName, relative to
    // programFolder. Otherwise PostgreSQL on serverName ("host" or "host:port"), database
    // databaseName; an empty password leaves libpq to its password file. Unqualified names of
    // the namespace aliases resolve to their namespace (defaultNamespace). Throws
    // std::invalid_argument for a server name with a port that is not a number.
    static db::ConnectionParams toConnection(const QString &alias, const Settings &settings,
                                             const QString &programFolder);

    // "zsci" for Vetra_ZSCI, "padrao" for DadosPadrao; "" for every other alias, the history
    // alias SQLSRVZZOO_Pesq included (its database holds the program's whole schema, so the
    // login's switch leaves every name where it was). Case-blind, as aliases are.
    static QString defaultNamespace(const QString &alias);
};

} // namespace vetra::framework
