#pragma once

#include "platform/db/ConnectionParams.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace vetra::db {

class PgDriver;
class SqlStatement;

// One named connection per alias ("Vetra_ZPDR", "Vetra_ZSCI", "DadosPadrao", "SQLSRVZZOO_Pesq").
// The alias is also the Qt connection name, and Database::byAlias() finds it. A Database connects
// on first use (or open()) and must outlive the queries built on it.
//
// Namespaces. One SQL text runs on both engines: the program's tables unqualified, the city address
// database as zsci.<table>, the standard street database as padrao.<table>, the history database as
// historico.<table>.
//   SQLite: each namespace is a file beside the main file (zsci.sqlite, padrao.sqlite,
//     historico.sqlite). The connection attaches those that exist, under their names.
//     When the main file is itself a namespace file (the Vetra_ZSCI alias on zsci.sqlite), or when
//     params.defaultNamespace names one, the connection's main database is an empty in-memory one
//     and that namespace's file is attached first: SQLite looks unqualified names up in attached
//     databases in attach order, so both "x" and "ns.x" reach that namespace's tables.
//     For defaultNamespace the file is <folder of params.database>/<ns>.sqlite unless
//     params.database already is that file.
//   PostgreSQL: namespaces are schemas of the one database, the program's tables in public;
//     defaultNamespace sets "search_path TO <ns>, public" (names missing from <ns> fall back to
//     public, which SQLite cannot do).
//
// Set-up on every connection. SQLite: WAL, a 10 s busy timeout, foreign keys, and the functions of
// installSqliteFunctions(). PostgreSQL (the driver of PgDriver.h): UTF8, DateStyle ISO, the
// isolation level, application_name and the search path, all in the connection's start-up options;
// getdate() lives in the schema (SchemaLoader).
//
// A PostgreSQL server that stops or restarts ends every session. A connection found broken (by a
// failed statement, or before the next one by reading what the server left on it) is reported as
// DbError::isConnectionLost(), whose message names the server. Outside a transaction the next
// statement opens it again, and a read (SqlStatement::isReadOnly) that failed only because the
// connection was gone runs once more on the new one; a write is never repeated, as it may have
// been done. Inside a transaction the server has dropped the transaction with the session: every
// statement fails the same way until the guards end it, and nothing is reopened before then.
//
// A PostgreSQL server that stops answering altogether is found by probing it while a statement
// waits (ServerWait.h): the connection is abandoned and reported as lost, and a read is not run
// again on a server that did not answer. A statement the user cancels while it waits fails with
// DbError::isWaitCancelled(). The connection also has TCP keepalives and a TCP user timeout, so
// the kernel gives up on a dead link within seconds rather than minutes.
//
// The server watches its side too: told with the connection (ConnectionParams::sessionLimits), it
// ends a session left idle inside a transaction, or on a link that went quiet, within a minute,
// so a workstation cut off mid-save holds no lock for long. The session's later statements then
// fail as a lost connection. Server notices are not asked for (client_min_messages=warning).
class Database
{
public:
    static const QStringList &namespaces(); // zsci, padrao, historico

    explicit Database(const QString &alias, const ConnectionParams &params = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The Database registered under alias (compared without regard to case), or nullptr.
    static Database *byAlias(const QString &alias);

    QString alias() const { return m_alias; }
    const ConnectionParams &params() const { return m_params; }
    Engine engine() const { return m_params.engine; }
    // The server as a lost connection names it: "host", or "host:port" off the default port;
    // empty for SQLite and for libpq's default host.
    QString serverName() const;

    // New parameters take effect at the next open; an open connection is closed.
    void setParams(const ConnectionParams &params);
    void open();
    void close();
    bool isOpen() const;
    // Close and reopen on other parameters (the login moves the session to the history database).
    void rebind(const ConnectionParams &params);

    // The server's date and time ("select getdate()"), seconds precision.
    QDateTime serverNow();

    bool inTransaction() const { return m_txDepth > 0; }

    // lockTable's part (LockTable.h). PostgreSQL with a REPEATABLE READ session: the current
    // transaction becomes READ COMMITTED when it has run no statement yet, so what it reads after
    // the lock is what was committed before the lock was granted; once it has run one, its snapshot
    // may be older than the lock and this throws a usage DbError naming lockName. Nothing to do on
    // SQLite, on a READ COMMITTED session, or when an earlier lock already switched the transaction.
    void readCommittedForLock(const QString &lockName);

    // lockScopes' part (LockTable.h): the scopes of name that the current transaction's first
    // lockScopes call for that name took (nullptr before it), and the note of them. Forgotten when
    // the transaction ends.
    const QStringList *scopesLocked(const QString &name) const;
    void noteScopesLocked(const QString &name, const QStringList &scopes);

    // Makes sure every namespace exists: SQLite creates the missing files beside the main file and
    // attaches them; PostgreSQL creates the missing schemas.
    void ensureNamespaces();
    // Creates an empty SQLite file readable and writable by its owner only (the databases hold
    // password hashes); SQLite gives its journal files the same mode. An existing file is left
    // as it is. Throws DbError.
    static void createSqliteFile(const QString &path);
    // Namespaces reachable on this connection (SQLite: attached; PostgreSQL: all three).
    QStringList attachedNamespaces();

    // The Qt connection, opened on demand (and opened again when found broken outside a
    // transaction; inside one that throws the lost connection). For code of this layer and
    // benchmarks against raw Qt.
    QSqlDatabase connection();

    // Runs a statement with its parameters already in marker order; throws DbError. A read runs
    // once more when the connection was lost under it outside a transaction.
    QSqlQuery run(const SqlStatement &statement, const QVariantList &values, bool forwardOnly = true);
    // run() in two steps, for a statement prepared before the transaction takes a lock that other
    // workstations queue for, so that the lock is held for its execution only: prepare() readies
    // it (the text read for its markers, nothing sent), execute() runs it with its parameters in
    // marker order, one round trip on PostgreSQL. The statement must take parameters. Throws DbError; a query prepared on a connection
    // that has since been opened again fails as a lost connection.
    QSqlQuery prepare(const SqlStatement &statement, bool forwardOnly = true);
    void execute(QSqlQuery &query, const SqlStatement &statement, const QVariantList &values);
    // Runs a statement that takes no parameters (DDL, PRAGMA, SET ...), unparsed; throws DbError.
    void execDirect(const QString &sql);
    // A value written into a statement's text as the driver writes a literal (a string quoted and
    // escaped for the connection), for execDirect.
    QString literal(const QVariant &value);

    // Runs call, which waits for this connection's server (a QSqlQuery's exec or next; the driver
    // watches and shows each wait as ServerWait.h says). A statement issued while another waits on
    // this connection (from the indicator's event loop) throws a usage DbError and never reaches
    // the connection.
    bool onServer(const std::function<bool()> &call);

    // For tests: the next statement sent on any connection fails as a lost server makes it fail,
    // without reaching the engine (and is not tried again); later statements run as usual. With
    // passing, that many calls to a server run first: each round trip counts (a statement's
    // preparation and its execution apart, each slice of rows fetched).
    static void armLostServer(int passing = 0);
    // Whether the armed fault is still waiting for a statement.
    static bool lostServerArmed();
    static void disarmLostServer();

    // One action, one wait and one box. Once a statement of an action (an event the application
    // is delivering) has failed because its server is out of reach or the user stopped waiting
    // for it, every later statement of the action, on any connection of its thread, fails at once as a lost
    // server: nothing of it waits for a server or opens a connection again until the user acts
    // again (userActed()). A rollback still runs. Code that runs outside every event (start-up,
    // a test calling a screen's code itself) is not held back.
    class DeliveringEvent
    {
    public:
        DeliveringEvent() { ++s_eventDepth; }
        ~DeliveringEvent() { --s_eventDepth; }
        DeliveringEvent(const DeliveringEvent &) = delete;
        DeliveringEvent &operator=(const DeliveringEvent &) = delete;
    };
    // An act of the user's (a key, a click, an action pressed through assistive tools; not one
    // that answers a message box): statements run again.
    static void userActed();
    // Whether statements are held back now, and how many holds there have been, this one
    // included, so that one hold tells the user once.
    static bool heldAfterServerFailure() { return s_held; }
    static quint64 serverFailureHolds() { return s_holds; }

    // A DbError for a failed statement; also records that a PostgreSQL transaction is now aborted.
    DbError failure(const QSqlError &error, const QString &statement);
    // The same for a failed query.
    DbError failure(QSqlQuery &query, const QString &statement);

private:
    friend class Transaction;
    friend class Savepoint;

    void openSqlite();
    void openPostgres();
    void attachSqlite(const QString &ns, const QString &file);
    void resetTransactionState();
    QSqlQuery runOnce(const SqlStatement &statement, const QVariantList &values, bool forwardOnly);
    // Whether the connection is known to be gone; PostgreSQL looks at its session first.
    bool connectionBroken();
    DbError lostConnection(const QString &nativeCode, const QString &engineText, const QString &statement) const;
    DbError openFailure(const QSqlError &error);
    void bindAndExec(QSqlQuery &query, const SqlStatement &statement, const QVariantList &values);
    void refuseWhileWaiting(const QString &statement) const;
    // The PostgreSQL driver of the connection; nullptr on SQLite or before the first open.
    PgDriver *pgDriver() const;
    // What ended the driver's last waits: a silent server loses the connection.
    void noteWaitOutcome();
    // A server out of reach or a wait cancelled, met inside an action: see DeliveringEvent.
    static void holdAfterServerFailure();
    // Throws the lost server for a statement of an action held back.
    void refuseWhileHeld(const QString &statement) const;

    QString m_alias;
    ConnectionParams m_params;
    QSqlDatabase m_db;
    bool m_added = false;

    // Transaction bookkeeping, shared by the guards.
    int m_txDepth = 0;
    bool m_rollbackOnly = false; // an inner level ended without commit
    bool m_txAborted = false;    // PostgreSQL refused a statement; only a rollback helps
    bool m_txFresh = false;      // no statement has run since BEGIN (the snapshot is not taken yet)
    bool m_txReadCommitted = false; // switched by readCommittedForLock
    QHash<QString, QStringList> m_txScopesLocked; // see scopesLocked
    quint64 m_generation = 0;    // bumped on close, so stale guards do nothing
    bool m_connectionLost = false; // the server ended the session; see connectionBroken
    int m_savepointSeq = 0;

    // See onServer.
    bool m_waiting = false;
    bool m_faultFired = false;    // the last failure was the armed test fault
    bool m_serverSilent = false;  // the last call was abandoned: its server did not answer a probe
    bool m_waitCancelled = false; // the user cancelled the last call
    bool m_rollingBack = false;   // a ROLLBACK runs, held back or not

    // See DeliveringEvent. An action is its thread's: a connection tested on a thread of its own
    // whose server is out of reach holds back nothing of the others.
    static inline thread_local int s_eventDepth = 0;
    static inline thread_local bool s_held = false;
    static inline thread_local quint64 s_holds = 0;
};

} // namespace vetra::db
