#pragma once
// The Qt SQL driver of this layer for PostgreSQL, on libpq, so that every QSqlQuery on a
// PostgreSQL Database (the layer's own and the code that builds one itself) costs one round trip
// and waits watched:
//   - A prepared query is only kept until exec(), which sends it once with its values bound on the
//     server (the extended protocol's unnamed statement, '?' markers as $1..$n): no PREPARE, no
//     DEALLOCATE, never a value pasted into the text. A query without values is sent as it is.
//   - A forward-only query streams its rows one at a time (libpq's single-row mode); another reads
//     its whole result. Columns come typed by the server's type, as QPSQL gives them (int2/int4 int,
//     int8 qlonglong, numeric/float double, bool, date QDate, time QTime, timestamp(tz) local
//     QDateTime, bytea QByteArray, the rest text), a null as a null of the column's type.
//   - Errors carry the server's message as databaseText and its SQLSTATE as nativeErrorCode.
//   - Opening does not block: libpq's connection attempt is watched like a statement, and every
//     session setting (encoding, date style, isolation, search path, application name) goes in the
//     connection's start-up options instead of statements. setConnectOptions() takes libpq's
//     "key=value" options separated by ';'; an "options" given there is kept beside the session's.
//   - Server notices are dropped, never printed.
// Every wait for the server (sending, each row, the end of a statement, the connection attempt)
// runs on the calling thread through waitForServer (ServerWait.h): poll on the socket, then the
// probe and the wait indicator once it is long. A query that goes, or a new statement started on
// the connection, while rows are still coming cancels what is left on the server and drains it,
// watched too.

#include "platform/db/ServerCall.h"

#include <QByteArray>
#include <QList>
#include <QSqlDriver>
#include <QSqlError>
#include <functional>
#include <optional>
#include <utility>

struct pg_result;

namespace vetra::db {

class PgResult;

class PgDriver final : public QSqlDriver
{
public:
    // The name the driver is registered under with QSqlDatabase; registers it on first use.
    static QString registeredName();
    // The driver behind driver, or nullptr for another one.
    static PgDriver *of(const QSqlDriver *driver);

    explicit PgDriver(QObject *parent = nullptr);
    ~PgDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;
    // The PGconn*, as QPSQL gives it.
    QVariant handle() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QString formatValue(const QSqlField &field, bool trimStrings = false) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;

    // Before open(): the session's application_name and run-time settings (name, value), sent in
    // the connection's start-up packet.
    void setSession(const QByteArray &applicationName, const QList<std::pair<QByteArray, QByteArray>> &settings);
    // The server as the wait indicator names it.
    void setServerName(const QString &name) { m_target.name = name; }

    pg_conn *connection() const { return m_conn; }
    // A wait for the server is in progress (the indicator's event loop may run other code).
    bool isWaiting() const { return m_waiting; }
    // What ended a wait since the last statement began: the server did not answer a probe (the
    // connection was given up), or the user cancelled.
    bool serverSilent() const { return m_silent; }
    bool waitCancelled() const { return m_cancelled; }

    // For the layer's own libpq work on the connection (COPY). Each waits watched; false when the
    // connection failed or was given up meanwhile.
    // Until PQgetResult will not block (flushing what is queued first).
    bool awaitResult(bool cancelFirst = false);
    // Until step answers Done; step does non-blocking libpq work.
    bool await(const std::function<SocketNeed()> &step, bool cancelFirst = false);
    // Ends what still runs on the connection (rows nobody will read are cancelled on the server and
    // dropped), so that a statement can be sent.
    void endStatement();
    // Starts a statement of the layer's own: the waits' outcome is cleared.
    void beginStatement();
    // Sends sql (no values) and returns its first result once it is there, watched (nullptr when
    // the connection failed); the caller frees it and reads what follows (a COPY's data).
    pg_result *sendCommand(const QByteArray &sql);
    // The results of the statement that runs, read to its end (cancelled first when it still runs
    // and cancelIfBusy); the first failure among them.
    std::optional<QSqlError> drain(bool cancelIfBusy);
    // Whether other talks to the same server (host and port) as this connection.
    bool sameServer(const PgDriver &other) const;
    // Gives the connection up as the watch does when its server does not answer a probe (socket
    // shut down, serverSilent()), without a wait of its own: for a connection whose server was
    // just found silent through another one, which a wait would only probe again.
    void giveUp();

private:
    friend class PgResult;

    bool execSimple(const char *sql, const QString &what);

    pg_conn *m_conn = nullptr;
    ServerTarget m_target;
    QByteArray m_applicationName;
    QList<std::pair<QByteArray, QByteArray>> m_settings;
    PgResult *m_inFlight = nullptr; // the query whose rows are still coming
    bool m_unread = false;          // rows of a query that went, left for the next statement to drain
    bool m_flushPending = false;
    bool m_inTransactionBlock = false; // the statement that runs began inside a transaction
    bool m_waiting = false;
    bool m_silent = false;
    bool m_cancelled = false;
};

// A QSqlError as the driver makes it: the server's message and SQLSTATE from result, or libpq's
// message of the connection when result is null.
QSqlError pgError(const QString &driverText, pg_conn *conn, const pg_result *result,
                  QSqlError::ErrorType type = QSqlError::StatementError);

} // namespace vetra::db
