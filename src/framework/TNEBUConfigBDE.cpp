#include "framework/TNEBUConfigBDE.h"

#include "framework/ConfigTable.h"

#include "platform/db/Database.h"
#include "platform/files/DbfReader.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/System.h"

#include <QDir>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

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

// Opens and closes each connection on a thread of its own, all at once, and answers each one's
// failure in the same order. This thread handles its events, user input excepted, until the
// last test ends.
QList<std::optional<vetra::db::DbError>> testSideBySide(const QList<vetra::db::Database *> &databases)
{
    QList<std::optional<vetra::db::DbError>> failures(databases.size());
    // Each test's outcome, what it threw included, is read here after its thread has ended.
    std::vector<std::packaged_task<void()>> tests;
    tests.reserve(databases.size());
    std::vector<std::future<void>> outcomes;
    std::vector<std::unique_ptr<QThread>> threads;
    QEventLoop loop;
    qsizetype running = databases.size();
    for (vetra::db::Database *database : databases) {
        tests.emplace_back([database] {
            database->open();
            database->close();
        });
        outcomes.push_back(tests.back().get_future());
        threads.emplace_back(QThread::create([&test = tests.back()] { test(); }));
        // Queued to this thread, so the count is kept by this thread alone.
        QObject::connect(threads.back().get(), &QThread::finished, &loop, [&loop, &running] {
            if (--running == 0)
                loop.quit();
        });
    }
    for (const auto &thread : threads)
        thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    for (const auto &thread : threads)
        thread->wait();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        // A connection that failed is the test's answer; anything else thrown goes on.
        try {
            outcomes[i].get();
        } catch (const vetra::db::DbError &e) {
            failures[qsizetype(i)] = e;
        }
    }
    return failures;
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
    if (readRow(database)) {
        std::optional<vetra::db::DbError> failure;
        try {
            database.open();
        } catch (const vetra::db::DbError &e) {
            failure = e;
        }
        recordTest(database, failure);
    }
    Mensagem = m_lastMessage;
    return m_lastResult;
}

void TNEBUConfigBDE::configureTogether(const QList<Target> &targets,
                                       const std::function<void(const QList<vetra::db::Database *> &)> &beforeTests)
{
    QList<Target> due;
    QList<vetra::db::Database *> tested;
    for (const Target &t : targets) {
        if (t.configurator->readRow(*t.database)) {
            due << t;
            tested << t.database;
        }
    }
    if (due.isEmpty())
        return;
    if (beforeTests)
        beforeTests(tested);
    QList<std::optional<vetra::db::DbError>> failures = testSideBySide(tested);
    for (qsizetype i = 0; i < due.size(); ++i) {
        vetra::db::Database &database = *due.at(i).database;
        // The test's connection stayed on its thread; a kept one is made again on this one.
        if (!failures.at(i) && database.params().keepConnection) {
            try {
                database.open();
            } catch (const vetra::db::DbError &e) {
                failures[i] = e;
            }
        }
        due.at(i).configurator->recordTest(database, failures.at(i));
    }
}

void TNEBUConfigBDE::record(int result, const QString &message, bool tableMissing)
{
    m_lastResult = result;
    m_lastMessage = message;
    m_lastTableMissing = tableMissing;
}

bool TNEBUConfigBDE::readRow(vetra::db::Database &database)
{
    m_parameterLines.clear();
    record(0, {});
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
            record(1, QStringLiteral("Alias ") + alias + QStringLiteral(" não cadastrado na tabela de configurações"));
            return false;
        }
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
        const vetra::db::ConnectionParams params = ConfigTable::toConnection(alias, settings, vetra::os::programFolder());

        m_parameterLines = lines;
        database.setParams(params);
        return true;
    } catch (const FileError &e) {
        const bool tableMissing = e.kind() == FileError::Kind::NotFound;
        record(2,
               tableMissing ? QStringLiteral("A tabela de configuração ") + m_table
                       + QStringLiteral(" não foi encontrada no diretório ") + m_path
                            : e.message(),
               tableMissing);
    } catch (const vetra::db::DbError &e) {
        record(2, e.message());
    } catch (const std::invalid_argument &e) {
        record(2, QString::fromUtf8(e.what()));
    } catch (...) {
        database.close();
        throw;
    }
    return false;
}

void TNEBUConfigBDE::recordTest(vetra::db::Database &database, const std::optional<vetra::db::DbError> &failure)
{
    if (failure) {
        const QString own = failure->engineText().trimmed();
        // The engine's own words on a line of their own.
        record(3, database.alias() + QStringLiteral(" - Erro ao testar conexão.\r") + (own.isEmpty() ? failure->message() : own));
    }
    if (!database.params().keepConnection)
        database.close();
}
