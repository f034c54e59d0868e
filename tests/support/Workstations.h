#pragma once
// Other workstations saving while the test does: each a thread with its own connection to the
// test's database.

#include "platform/db/ConnectionParams.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vetra::test {

// count workstations, registered as <alias of the params' database>_ws<n>. The connections are
// registered on the test's thread (the alias registry belongs to it) and opened, used and closed on
// their own threads, which start their work together.
class Workstations
{
public:
    Workstations(const db::ConnectionParams &params, int count);
    ~Workstations(); // stops and waits; finish() is where failures are reported
    Workstations(const Workstations &) = delete;
    Workstations &operator=(const Workstations &) = delete;

    // Runs work(connection, index) on every workstation.
    void start(const std::function<void(db::Database &, int index)> &work);
    int count() const { return int(m_dbs.size()); }
    // For work that repeats until the test is done with it.
    bool stopping() const { return m_stop; }
    // True once some workstation's work has thrown.
    bool failed();
    // Asks repeating work to stop, waits for every workstation and rethrows the first failure.
    void finish();

private:
    std::vector<std::unique_ptr<db::Database>> m_dbs;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::exception_ptr m_failure;
};

// Starts every workstation numbering rows of table, one save after another with a short pause
// between them as people make, until stations.finish(): each save is insertWithNextKey(table) with
// the highest read by highestSql and insertRow(connection, key, station index) as the insert.
// numbered counts the rows saved. Returns once every workstation has saved its first row.
void keepNumbering(Workstations &stations, const QString &table, const QString &highestSql,
                   const std::function<void(db::Database &, qint64 key, int station)> &insertRow,
                   std::atomic<int> &numbered);

// PostgreSQL: waits until another session of db's database waits for a lock (a workstation queued
// behind db's transaction); false if none has after a minute or once cancel is set. SQLite cannot
// show a writer waiting in its busy handler: true at once.
bool waitForAWaitingSession(db::Database &db, const std::atomic<bool> *cancel = nullptr);

// A workstation that runs work(connection) in one transaction (which takes its locks) and keeps
// it open until another session waits for it (PostgreSQL) or release() is called (SQLite), then
// commits: the test's own save meets it half-way, whatever the machine's speed. work may open
// transactions of its own: they are inner levels of the held one.
class HeldTransaction
{
public:
    HeldTransaction(const db::ConnectionParams &params, const std::function<void(db::Database &)> &work);
    ~HeldTransaction();
    // Returns once work has run and the transaction is still open (or it failed).
    void waitUntilHeld();
    // The test is about to save. SQLite: commit now (PostgreSQL waits to see the save wait).
    void release() { m_released = true; }
    // Waits for the commit; rethrows a failure. True when another session was seen waiting.
    bool finish();

private:
    // Declared before the workstation, whose thread uses them until it is joined.
    std::atomic<bool> m_held{false}; // or failed before holding
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_sawWaiter{false};
    Workstations m_station;
};

// A held transaction that numbers rows of table (lockTable, then insertRow(connection, highest + 1)
// per row, the highest read by highestSql).
class HeldNumbering : public HeldTransaction
{
public:
    // scope: the values the rows are numbered within (lockTable's scope), as the saving screen
    // numbers them.
    HeldNumbering(const db::ConnectionParams &params, const QString &table, const QString &highestSql, int rows,
                  const std::function<void(db::Database &, qint64 key)> &insertRow, const QVariantList &scope = {});
};

} // namespace vetra::test
