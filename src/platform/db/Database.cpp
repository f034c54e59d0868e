#include "platform/db/Database.h"
#include "platform/db/OwnWrites.h"

#include "platform/db/FieldValue.h"
#include "platform/db/PgDriver.h"
#include "platform/db/ServerCall.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/SqliteFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopedValueRollback>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <libpq-fe.h>

#include <atomic>

namespace vetra::db {

namespace {

QHash<QString, Database *> &registry()
{
    static QHash<QString, Database *> r;
    return r;
}

QString registryKey(const QString &alias)
{
    return alias.toUpper();
}

QString namespaceFile(const QString &folder, const QString &ns)
{
    return QDir(folder).filePath(ns + QStringLiteral(".sqlite"));
}

// Whether the server still holds the session. A server that stopped or restarted has closed it,
// which libpq notices only on reading; so what waits on the connection is read (nothing, when it
// is healthy), unless a statement's rows are still on their way.
bool pgSessionAlive(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    const PgDriver *driver = PgDriver::of(db.driver());
    PGconn *conn = driver ? driver->connection() : nullptr;
    if (!conn)
        return false;
    if (PQtransactionStatus(conn) != PQTRANS_ACTIVE) {
        // The server's last message, then the end of the stream: two reads.
        for (int i = 0; i < 2 && PQstatus(conn) == CONNECTION_OK; ++i) {
            if (!PQconsumeInput(conn))
                break;
        }
    }
    return PQstatus(conn) == CONNECTION_OK;
}

// SQLSTATEs of a session the server ended or could not keep: connection exceptions (class 08),
// admin_shutdown, crash_shutdown, cannot_connect_now.
bool endsSession(const QString &code)
{
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03");
}

// query_canceled: the user's cancel request, as the server reports it.
constexpr QLatin1String kQueryCanceled("57014");

// libpq's options beyond the connection's own: a server that does not answer the connection
// attempt within 10 s, and a link that stops carrying packets, found in seconds (keepalives probe
// an idle connection; tcp_user_timeout bounds data left unacknowledged). ';' separates them.
const QString kPgConnectOptions = QStringLiteral(
    "connect_timeout=10;keepalives=1;keepalives_idle=10;keepalives_interval=3;keepalives_count=3;tcp_user_timeout=15000");

// The server's side of the same watch (SessionLimits): a workstation cut off, inside a transaction
// above all, must not leave its session and its locks on the server for hours.
// client_connection_check_interval needs PostgreSQL 14.
QList<std::pair<QByteArray, QByteArray>> pgLeftSessionSettings(const SessionLimits &limits)
{
    return {{"idle_in_transaction_session_timeout", QByteArray::number(qint64(limits.idleInTransaction.count())) + "ms"},
            {"tcp_keepalives_idle", QByteArray::number(qint64(limits.keepalivesIdle.count())) + "s"},
            {"tcp_keepalives_interval", QByteArray::number(qint64(limits.keepalivesInterval.count())) + "s"},
            {"tcp_keepalives_count", QByteArray::number(limits.keepalivesCount)},
            {"client_connection_check_interval", QByteArray::number(qint64(limits.connectionCheck.count())) + "ms"}};
}

// A server that does not answer, or refuses every connection while it starts or stops, as opposed
// to one that turned this connection down (password, database name).
bool pgServerOutOfReach(const ConnectionParams &params)
{
    const QByteArray port = params.port > 0 ? QByteArray::number(params.port) : QByteArray();
    // libpq's shortest wait; the open that failed already waited its own.
    const int ping = pingServer(params.host.toUtf8(), port, 2);
    return ping == pgping::noResponse || ping == pgping::reject;
}

} // namespace

const QStringList &Database::namespaces()
{
    static const QStringList names{QStringLiteral("zsci"), QStringLiteral("padrao"), QStringLiteral("historico")};
    return names;
}

Database::Database(const QString &alias, const ConnectionParams &params) : m_alias(alias)
{
    if (alias.trimmed().isEmpty())
        throw DbError::usage(alias, QStringLiteral("Conexão sem nome."));
    if (registry().contains(registryKey(alias)))
        throw DbError::usage(alias, QStringLiteral("Já existe uma conexão com este nome."));
    setParams(params);
    registry().insert(registryKey(alias), this);
}

Database::~Database()
{
    close();
    registry().remove(registryKey(m_alias));
}

Database *Database::byAlias(const QString &alias)
{
    return registry().value(registryKey(alias), nullptr);
}

void Database::setParams(const ConnectionParams &params)
{
    ConnectionParams p = params;
    p.defaultNamespace = p.defaultNamespace.trimmed().toLower();
    if (!p.defaultNamespace.isEmpty() && !namespaces().contains(p.defaultNamespace))
        throw DbError::usage(m_alias, QStringLiteral("Espaço de nomes desconhecido: ") + params.defaultNamespace);
    close();
    m_params = p;
}

bool Database::isOpen() const
{
    return m_added && m_db.isOpen();
}

void Database::open()
{
    if (isOpen())
        return;
    close();
    try {
        if (m_params.engine == Engine::Sqlite)
            openSqlite();
        else
            openPostgres();
    } catch (...) {
        close();
        throw;
    }
}

void Database::close()
{
    m_connectionLost = false;
    if (!m_added)
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_alias);
    m_added = false;
    resetTransactionState();
}

void Database::resetTransactionState()
{
    m_txDepth = 0;
    m_rollbackOnly = false;
    m_txAborted = false;
    m_txFresh = false;
    m_txReadCommitted = false;
    m_txScopesLocked.clear();
    ++m_generation;
}

void Database::rebind(const ConnectionParams &params)
{
    setParams(params);
    open();
}

void Database::openSqlite()
{
    const QString path = m_params.database;
    if (path.isEmpty())
        throw DbError::usage(m_alias, QStringLiteral("Arquivo de banco de dados não informado."));
    const bool memory = path == QLatin1String(":memory:");
    const QFileInfo info(path);
    const QString folder = memory ? QString() : info.absolutePath();
    const QString baseName = info.completeBaseName().toLower();
    const bool mainIsNamespace = !memory && info.suffix() == QLatin1String("sqlite") && namespaces().contains(baseName);

    QString primary = m_params.defaultNamespace;
    if (primary.isEmpty() && mainIsNamespace)
        primary = baseName;
    QString primaryFile;
    if (!primary.isEmpty()) {
        if (memory)
            throw DbError::usage(m_alias, QStringLiteral("Espaço de nomes padrão exige um arquivo."));
        primaryFile = mainIsNamespace && baseName == primary ? info.absoluteFilePath() : namespaceFile(folder, primary);
    }
    // SQLite would silently create an empty database; a wrong path must fail like a missing server.
    const QString mustExist = primary.isEmpty() ? path : primaryFile;
    if (!memory && !QFileInfo::exists(mustExist))
        throw DbError::usage(m_alias, QStringLiteral("Arquivo de banco de dados não encontrado: ") + mustExist);

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_alias);
    m_added = true;
    m_db.setDatabaseName(primary.isEmpty() ? path : QStringLiteral(":memory:"));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!m_db.open())
        throw failure(m_db.lastError(), {});
    const QString fnError = installSqliteFunctions(m_db);
    if (!fnError.isEmpty())
        throw DbError::usage(m_alias, QStringLiteral("Funções SQLite não registradas: ") + fnError);
    execDirect(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (primary.isEmpty() && !memory)
        execDirect(QStringLiteral("PRAGMA main.journal_mode = WAL"));
    if (!primary.isEmpty())
        attachSqlite(primary, primaryFile);
    if (memory)
        return;
    const QString mainFile = info.absoluteFilePath();
    for (const QString &ns : namespaces()) {
        const QString file = namespaceFile(folder, ns);
        if (ns != primary && file != mainFile && QFileInfo::exists(file))
            attachSqlite(ns, file);
    }
}

void Database::attachSqlite(const QString &ns, const QString &file)
{
    Q_ASSERT(namespaces().contains(ns)); // identifiers come only from the fixed list
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + ns);
    q.addBindValue(file);
    if (!q.exec())
        throw failure(q.lastError(), q.lastQuery());
    execDirect(QStringLiteral("PRAGMA %1.journal_mode = WAL").arg(ns));
}

void Database::openPostgres()
{
    m_db = QSqlDatabase::addDatabase(PgDriver::registeredName(), m_alias);
    m_added = true;
    m_db.setDatabaseName(m_params.database);
    if (!m_params.host.isEmpty())
        m_db.setHostName(m_params.host);
    if (m_params.port > 0)
        m_db.setPort(m_params.port);
    if (!m_params.user.isEmpty())
        m_db.setUserName(m_params.user);
    if (!m_params.password.isEmpty())
        m_db.setPassword(m_params.password);
    m_db.setConnectOptions(kPgConnectOptions);
    // The session's settings travel with the connection attempt: no statement of their own.
    QString appName = QStringLiteral("vetra");
    if (!m_params.clientHostName.isEmpty())
        appName += QLatin1Char('@') + m_params.clientHostName;
    QList<std::pair<QByteArray, QByteArray>> settings{
        {"DateStyle", "ISO, YMD"},
        {"default_transaction_isolation", m_params.isolationLevel >= 2 ? "repeatable read" : "read committed"}};
    if (!m_params.defaultNamespace.isEmpty()) {
        Q_ASSERT(namespaces().contains(m_params.defaultNamespace)); // identifiers come only from the fixed list
        settings.append({"search_path", m_params.defaultNamespace.toUtf8() + ", public"});
    }
    settings.append(pgLeftSessionSettings(m_params.sessionLimits));
    // The server's notices (CREATE ... IF NOT EXISTS of an object already there) are nobody's output.
    settings.append(std::pair<QByteArray, QByteArray>("client_min_messages", "warning"));
    PgDriver *driver = PgDriver::of(m_db.driver());
    driver->setSession(appName.toUtf8(), settings);
    driver->setServerName(serverName());
    if (!m_db.open())
        throw openFailure(m_db.lastError());
}

QSqlDatabase Database::connection()
{
    refuseWhileWaiting({});
    refuseWhileHeld({});
    if (connectionBroken()) {
        // The transaction went with the session: carrying on would write outside it.
        if (m_txDepth > 0)
            throw lostConnection({}, {}, {});
        close();
    }
    open();
    return m_db;
}

bool Database::connectionBroken()
{
    if (!m_connectionLost && m_added && m_params.engine == Engine::Postgres && !pgSessionAlive(m_db))
        m_connectionLost = true;
    return m_connectionLost;
}

QString Database::serverName() const
{
    if (m_params.engine != Engine::Postgres || m_params.host.isEmpty())
        return {};
    constexpr int defaultPort = 5432;
    return m_params.port > 0 && m_params.port != defaultPort ? QStringLiteral("%1:%2").arg(m_params.host).arg(m_params.port)
                                                              : m_params.host;
}

DbError Database::lostConnection(const QString &nativeCode, const QString &engineText, const QString &statement) const
{
    holdAfterServerFailure();
    return DbError::connectionLost(m_alias, serverName(), nativeCode, engineText, statement);
}

DbError Database::openFailure(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (const PgDriver *driver = pgDriver()) {
        if (driver->waitCancelled()) {
            holdAfterServerFailure();
            return DbError::waitCancelled(m_alias, serverName(), error.nativeErrorCode(), text, {});
        }
        // A server that did not answer the attempt within its time is out of reach as it is.
        if (driver->serverSilent() || pgServerOutOfReach(m_params))
            return lostConnection(error.nativeErrorCode(), text, {});
    }
    return DbError(m_alias, error.nativeErrorCode(), text, {});
}

QSqlQuery Database::run(const SqlStatement &statement, const QVariantList &values, bool forwardOnly)
{
    connection(); // a connection found broken is opened again here, and a failure to is final
    m_faultFired = false;
    try {
        return runOnce(statement, values, forwardOnly);
    } catch (const DbError &e) {
        // A server that did not answer a probe would keep the next try waiting as long.
        if (!e.isConnectionLost() || m_txDepth > 0 || !statement.isReadOnly() || m_serverSilent
            || std::exchange(m_faultFired, false))
            throw;
    }
    // The read met a connection that was gone; a write might have been done and is not repeated.
    // The action goes on (nothing was held back before this statement: connection() let it run),
    // and its failure is the second try's, if any.
    s_held = false;
    return runOnce(statement, values, forwardOnly);
}

QSqlQuery Database::runOnce(const SqlStatement &statement, const QVariantList &values, bool forwardOnly)
{
    QSqlQuery q(connection());
    m_txFresh = false;
    q.setForwardOnly(forwardOnly);
    if (statement.occurrences().isEmpty()) {
        if (!onServer([&] { return q.exec(statement.positionalText()); }))
            throw failure(q.lastError(), statement.text());
        OwnWrites::note(m_alias, statement.text());
        return q;
    }
    if (values.size() != statement.occurrences().size())
        throw DbError::usage(m_alias, QStringLiteral("Número de parâmetros não confere."), statement.text());
    if (!onServer([&] { return q.prepare(statement.positionalText()); }))
        throw failure(q.lastError(), statement.text());
    bindAndExec(q, statement, values);
    OwnWrites::note(m_alias, statement.text());
    return q;
}

QSqlQuery Database::prepare(const SqlStatement &statement, bool forwardOnly)
{
    if (statement.occurrences().isEmpty())
        throw DbError::usage(m_alias, QStringLiteral("Instrução preparada sem parâmetros."), statement.text());
    QSqlQuery q(connection());
    m_txFresh = false;
    q.setForwardOnly(forwardOnly);
    if (!onServer([&] { return q.prepare(statement.positionalText()); }))
        throw failure(q.lastError(), statement.text());
    return q;
}

void Database::execute(QSqlQuery &query, const SqlStatement &statement, const QVariantList &values)
{
    if (values.size() != statement.occurrences().size())
        throw DbError::usage(m_alias, QStringLiteral("Número de parâmetros não confere."), statement.text());
    // Prepared on a connection that was lost and opened again since: that statement is gone.
    if (query.driver() != connection().driver())
        throw lostConnection({}, {}, statement.text());
    m_txFresh = false;
    bindAndExec(query, statement, values);
    OwnWrites::note(m_alias, statement.text());
}

void Database::bindAndExec(QSqlQuery &query, const SqlStatement &statement, const QVariantList &values)
{
    for (const QVariant &v : values)
        query.addBindValue(FieldValue::forBinding(v, m_params.engine));
    if (!onServer([&] { return query.exec(); }))
        throw failure(query, statement.text());
}

QString Database::literal(const QVariant &value)
{
    QSqlField field(QString(), value.metaType());
    field.setValue(value);
    return connection().driver()->formatValue(field);
}

void Database::execDirect(const QString &sql)
{
    // Ending a transaction is never held back: it would stay open on the connection.
    const QScopedValueRollback<bool> rollingBack(m_rollingBack, sql.startsWith(QLatin1String("ROLLBACK")));
    QSqlQuery q(connection());
    m_txFresh = false;
    if (!onServer([&] { return q.exec(sql); }))
        throw failure(q.lastError(), sql);
}

void Database::readCommittedForLock(const QString &lockName)
{
    if (m_params.engine != Engine::Postgres || m_params.isolationLevel < 2 || m_txDepth == 0 || m_txReadCommitted)
        return;
    if (!m_txFresh)
        throw DbError::usage(m_alias,
                             QStringLiteral("Bloqueio (%1) pedido depois do primeiro comando da transação: sob leitura "
                                            "repetível ele não protegeria o que a transação já leu.")
                                 .arg(lockName));
    // Legal only before the transaction's first query, which is why the lock must come first.
    execDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    m_txReadCommitted = true;
}

const QStringList *Database::scopesLocked(const QString &name) const
{
    const auto it = m_txScopesLocked.constFind(name);
    return it == m_txScopesLocked.cend() ? nullptr : &it.value();
}

void Database::noteScopesLocked(const QString &name, const QStringList &scopes)
{
    m_txScopesLocked.insert(name, scopes);
}

DbError Database::failure(QSqlQuery &query, const QString &statement)
{
    return failure(query.lastError(), statement);
}

PgDriver *Database::pgDriver() const
{
    return m_added && m_params.engine == Engine::Postgres ? PgDriver::of(m_db.driver()) : nullptr;
}

void Database::noteWaitOutcome()
{
    const PgDriver *driver = pgDriver();
    if (!driver)
        return;
    m_waitCancelled = driver->waitCancelled();
    m_serverSilent = driver->serverSilent();
    if (m_serverSilent)
        m_connectionLost = true;
}

void Database::refuseWhileWaiting(const QString &statement) const
{
    const PgDriver *driver = pgDriver();
    if (m_waiting || (driver && driver->isWaiting()))
        throw DbError::usage(m_alias,
                             QStringLiteral("O programa ainda aguarda a resposta do servidor de banco de dados a um "
                                            "comando anterior."),
                             statement);
}

namespace {
// The calls to a server still let through before the armed fault fires; negative when disarmed.
std::atomic<int> s_lostServerPassing{-1};

// Whether this call to a server meets the armed fault (which it then disarms).
bool meetsArmedFault()
{
    int passing = s_lostServerPassing.load();
    while (passing >= 0) {
        if (s_lostServerPassing.compare_exchange_weak(passing, passing - 1))
            return passing == 0;
    }
    return false;
}
} // namespace

void Database::armLostServer(int passing)
{
    s_lostServerPassing = qMax(passing, 0);
}

bool Database::lostServerArmed()
{
    return s_lostServerPassing >= 0;
}

void Database::disarmLostServer()
{
    s_lostServerPassing = -1;
}

void Database::holdAfterServerFailure()
{
    if (s_eventDepth > 0 && !s_held) {
        s_held = true;
        ++s_holds;
    }
}

void Database::userActed()
{
    s_held = false;
}

void Database::refuseWhileHeld(const QString &statement) const
{
    if (!s_held || m_rollingBack)
        return;
    if (s_eventDepth == 0) {
        s_held = false;
        return;
    }
    throw lostConnection({}, QStringLiteral("held back: the server failed earlier in the same action"), statement);
}

bool Database::onServer(const std::function<bool()> &call)
{
    refuseWhileWaiting({});
    refuseWhileHeld({});
    if (meetsArmedFault()) {
        m_faultFired = true;
        throw lostConnection({}, {}, {});
    }
    if (!pgDriver())
        return call();
    // The driver waits for the server itself, watched; this marks the connection busy for the
    // statements issued from the indicator's event loop meanwhile, and keeps what ended the wait.
    m_waiting = true;
    bool result = false;
    try {
        result = call();
    } catch (...) {
        m_waiting = false;
        noteWaitOutcome();
        throw;
    }
    m_waiting = false;
    noteWaitOutcome();
    return result;
}

DbError Database::failure(const QSqlError &error, const QString &statement)
{
    if (m_params.engine == Engine::Postgres && m_txDepth > 0)
        m_txAborted = true;
    noteWaitOutcome();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (m_params.engine == Engine::Postgres && (endsSession(error.nativeErrorCode()) || connectionBroken())) {
        m_connectionLost = true;
        return lostConnection(error.nativeErrorCode(), text, statement);
    }
    if (m_waitCancelled && error.nativeErrorCode() == kQueryCanceled) {
        holdAfterServerFailure();
        return DbError::waitCancelled(m_alias, serverName(), error.nativeErrorCode(), text, statement);
    }
    return DbError(m_alias, error.nativeErrorCode(), text, statement);
}

QDateTime Database::serverNow()
{
    QSqlQuery q = run(SqlStatement(QStringLiteral("select getdate()")), {});
    if (!q.next())
        throw DbError::usage(m_alias, QStringLiteral("O servidor não informou a data."));
    return FieldValue::toDateTime(q.value(0));
}

QStringList Database::attachedNamespaces()
{
    QStringList found;
    if (m_params.engine == Engine::Sqlite) {
        QSqlQuery q = run(SqlStatement(QStringLiteral("PRAGMA database_list")), {});
        while (q.next()) {
            const QString name = q.value(1).toString();
            if (namespaces().contains(name))
                found << name;
        }
    } else {
        QSqlQuery q = run(SqlStatement(QStringLiteral("select nspname from pg_namespace")), {});
        while (q.next()) {
            const QString name = q.value(0).toString();
            if (namespaces().contains(name))
                found << name;
        }
    }
    return found;
}

void Database::ensureNamespaces()
{
    const QStringList present = attachedNamespaces();
    for (const QString &ns : namespaces()) {
        if (present.contains(ns))
            continue;
        if (m_params.engine == Engine::Postgres) {
            execDirect(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + ns);
            continue;
        }
        if (m_params.database == QLatin1String(":memory:")) {
            QSqlQuery q(connection());
            q.prepare(QStringLiteral("ATTACH DATABASE ':memory:' AS ") + ns);
            if (!q.exec())
                throw failure(q.lastError(), q.lastQuery());
            continue;
        }
        const QString file = namespaceFile(QFileInfo(m_params.database).absolutePath(), ns);
        createSqliteFile(file);
        attachSqlite(ns, file);
    }
}

void Database::createSqliteFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DbError::usage({}, QStringLiteral("Não foi possível criar ") + path + QStringLiteral(": ") + f.errorString());
}

} // namespace vetra::db
