#include "framework/TNEBUConfigBDE.h"

#include "framework/ConfigTable.h"

#include "platform/db/Database.h"
#include "platform/files/DbfReader.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/System.h"

#include <QDir>
#include <stdexcept>

using vetra::files::FileError;
using vetra::framework::ConfigTable;

namespace {

constexpr int kComputerNameBuffer = 16; // characters, the terminating zero included

// A column's value as text, the way the old engine handed it over.
QString text(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return v.toString();
}

int asInteger(const QVariant &v, const QString &column, const QString &path)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw FileError(FileError::Kind::ReadFailed, path,
                        QStringLiteral("'%1' não é um valor inteiro válido (coluna %2)").arg(v.toString(), column));
    return n;
}

bool asLogical(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    return t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("Y")
        || t == QLatin1String("S") || t == QLatin1String("1");
}

} // namespace

TNEBUConfigBDE::TNEBUConfigBDE(QObject *parent)
    : QObject(parent)
{
}

QString TNEBUConfigBDE::clientHostName(const QString &computerName)
{
    return computerName.size() < kComputerNameBuffer ? computerName : QString();
}

QString TNEBUConfigBDE::ObterNomeComputador()
{
    return clientHostName(vetra::os::computerName());
}

int TNEBUConfigBDE::Configurar(vetra::db::Database &database, QString &Mensagem)
{
    Mensagem.clear();
    m_parameterLines.clear();
    int result = 0;
    bool keepConnection = false;
    bool tableMissing = false;
    const QString alias = database.alias();
    const QString path = QDir(m_path).filePath(m_table);

    // The engine is chosen by the row; until then the connection keeps what it had, disconnected.
    database.close();
    try {
        vetra::files::DbfReader table(path, ConfigTable::fieldNames());
        // The old lookup was an SQL filter on str_alias: a table without the column fails even
        // when it holds no row.
        if (table.fieldIndex(ConfigTable::kAlias) < 0)
            throw FileError(FileError::Kind::ReadFailed, path,
                            QStringLiteral("O campo %1 não existe no arquivo %2.").arg(ConfigTable::kAlias, path));
        bool found = false;
        while (!found && table.next())
            found = table.value(ConfigTable::kAlias).toString().toUpper() == alias.toUpper();

        if (!found) {
            Mensagem = QStringLiteral("Alias ") + alias + QStringLiteral(" não cadastrado na tabela de configurações");
            result = 1;
        } else {
            const QString hostName = ObterNomeComputador();
            QStringList lines;
            for (const ConfigTable::Line &line : ConfigTable::lines()) {
                QString value = line.column.isEmpty() ? hostName : text(table.value(line.column));
                if (line.column == ConfigTable::kPassword && !value.isEmpty())
                    value = QStringLiteral("****"); // never kept, shown or logged
                lines << line.parameter + QLatin1Char('=') + value;
            }

            ConfigTable::Settings settings;
            settings.serverName = text(table.value(ConfigTable::kServerName));
            settings.databaseName = text(table.value(ConfigTable::kDatabaseName));
            settings.login = text(table.value(ConfigTable::kLogin));
            settings.password = text(table.value(ConfigTable::kPassword));
            settings.isolationLevel = asInteger(table.value(ConfigTable::kIsolation), ConfigTable::kIsolation, path);
            settings.keepConnection = asLogical(table.value(ConfigTable::kKeepConnection));
            settings.clientHostName = hostName;
            const vetra::db::ConnectionParams params
                = ConfigTable::toConnection(alias, settings, vetra::os::programFolder());

            m_parameterLines = lines;
            database.setParams(params);
            keepConnection = params.keepConnection;

            try {
                database.open();
            } catch (const vetra::db::DbError &e) {
                const QString own = e.engineText().trimmed();
                // The engine's own words on a line of their own.
                Mensagem = alias + QStringLiteral(" - Erro ao testar conexão.\r") + (own.isEmpty() ? e.message() : own);
                result = 3;
            }
        }
    } catch (const FileError &e) {
        result = 2;
        tableMissing = e.kind() == FileError::Kind::NotFound;
        Mensagem = tableMissing
            ? QStringLiteral("A tabela de configuração ") + m_table + QStringLiteral(" não foi encontrada no diretório ") + m_path
            : e.message();
    } catch (const vetra::db::DbError &e) {
        result = 2;
        Mensagem = e.message();
    } catch (const std::invalid_argument &e) {
        result = 2;
        Mensagem = QString::fromUtf8(e.what());
    } catch (...) {
        database.close();
        throw;
    }
    if (!keepConnection)
        database.close();
    m_lastResult = result;
    m_lastMessage = Mensagem;
    m_lastTableMissing = tableMissing;
    return result;
}
