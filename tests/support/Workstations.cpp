/*
 * Simulates other workstations saving while a test runs. Workstations registers one connection per
 * station, and start runs work on one thread per connection. The threads begin together once every
 * connection is open, and the first exception is kept for finish to rethrow. keepNumbering makes
 * every station save numbered rows again and again until stopped. HeldTransaction runs work inside
 * one transaction on a single station and holds it open until another session waits on a lock
 * (PostgreSQL) or release is called, so the test's own save collides with it. HeldNumbering fills
 * that transaction with numbered inserts.
 */
#include "Workstations.h"

#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDeadlineTimer>
#include <chrono>
#include <latch>
#include <utility>

namespace vetra::test {

Workstations::Workstations(const db::ConnectionParams &params, int count)
{
    // The counter is shared by every instance, so aliases stay unique within the test program: two
    // instances of two stations register ws1 and ws2, then ws3 and ws4.
    static std::atomic<int> seq{0};
    for (int i = 0; i < count; ++i)
        m_dbs.push_back(std::make_unique<db::Database>(QStringLiteral("Vetra_ZPDR_ws%1").arg(++seq), params));
}

Workstations::~Workstations()
{
    // This ends repeating work. A failure that finish has not collected is dropped here.
    m_stop = true;
    for (std::thread &t : m_threads) {
        if (t.joinable())
            t.join();
    }
}

void Workstations::start(const std::function<void(db::Database &, int)> &work)
{
    // The latch is sized to the station count. A station whose open fails only counts down, so the
    // others are not left waiting at arrive_and_wait.
    auto ready = std::make_shared<std::latch>(std::ptrdiff_t(m_dbs.size()));
    for (size_t i = 0; i < m_dbs.size(); ++i) {
        m_threads.emplace_back([this, ready, work, i] {
            db::Database &d = *m_dbs[i];
            // Only the first exception of any station is kept; later ones are lost.
            auto fail = [this] {
                const std::lock_guard lock(m_mutex);
                if (!m_failure)
                    m_failure = std::current_exception();
            };
            try {
                d.open();
            } catch (...) {
                fail();
                ready->count_down();
                return;
            }
            ready->arrive_and_wait();
            try {
                work(d, int(i));
            } catch (...) {
                fail();
            }
            d.close();
        });
    }
}

bool Workstations::failed()
{
    const std::lock_guard lock(m_mutex);
    return bool(m_failure);
}

void Workstations::finish()
{
    m_stop = true;
    for (std::thread &t : m_threads) {
        if (t.joinable())
            t.join();
    }
    const std::lock_guard lock(m_mutex);
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

namespace {

qint64 highestOf(db::Database &d, const QString &highestSql)
{
    db::Query q(d);
    q.setSql(highestSql);
    q.open();
    return q.field(0).asInt64();
}

} // namespace

void keepNumbering(Workstations &stations, const QString &table, const QString &highestSql,
                   const std::function<void(db::Database &, qint64, int)> &insertRow, std::atomic<int> &numbered)
{
    auto started = std::make_shared<std::atomic<int>>(0);
    const int count = stations.count();
    stations.start([=, &stations, &numbered](db::Database &d, int station) {
        // The first save always happens, even if finish was already called, so started can reach
        // count.
        for (bool first = true; first || !stations.stopping(); first = false) {
            db::insertWithNextKey(
                d, table, {}, [&] { return highestOf(d, highestSql); }, [&](qint64 key) { insertRow(d, key, station); });
            ++numbered;
            if (first)
                ++*started;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Returns once each station has saved a row, or as soon as one station has failed, so a failed
    // open does not leave the test waiting here.
    while (*started < count && !stations.failed())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool waitForAWaitingSession(db::Database &db, const std::atomic<bool> *cancel)
{
    if (db.engine() != db::Engine::Postgres)
        return true;
    QDeadlineTimer deadline(60000);
    db::Query q(db);
    while (!deadline.hasExpired() && !(cancel && *cancel)) {
        // The activity view is read once per transaction unless its snapshot is dropped.
        q.setSql(QStringLiteral("select pg_stat_clear_snapshot()"));
        q.open();
        q.close();
        // Counts the other sessions of the same database that are blocked on a lock; the test's
        // own waiting save is one of them.
        q.setSql(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                "and pid <> pg_backend_pid() and wait_event_type = 'Lock'"));
        q.open();
        const bool waiting = q.field(0).asInt64() > 0;
        q.close();
        if (waiting)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

HeldTransaction::HeldTransaction(const db::ConnectionParams &params, const std::function<void(db::Database &)> &work)
    : m_station(params, 1)
{
    m_station.start([=, this](db::Database &d, int) {
        // Held sets m_held when the thread leaves by any path, including an exception from work,
        // so waitUntilHeld also returns on failure.
        struct Held
        {
            std::atomic<bool> &flag;
            ~Held() { flag = true; }
        } held{m_held};
        db::Transaction tx(d, db::Transaction::takesLocks);
        work(d);
        m_held = true;
        if (d.engine() == db::Engine::Postgres) {
            // Keeps the transaction open until the test's save is seen waiting for its locks, a
            // minute passes, or the holder is destroyed.
            m_sawWaiter = waitForAWaitingSession(d, &m_cancelled);
        } else {
            while (!m_released && !m_cancelled)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        tx.commit();
    });
}

HeldTransaction::~HeldTransaction()
{
    // This ends the hold before m_station, the last member, is destroyed and joins its thread; the
    // flags outlive that join.
    m_cancelled = true;
}

void HeldTransaction::waitUntilHeld()
{
    // A failure before the work was held shows in finish().
    while (!m_held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool HeldTransaction::finish()
{
    m_station.finish();
    return m_sawWaiter;
}

HeldNumbering::HeldNumbering(const db::ConnectionParams &params, const QString &table, const QString &highestSql,
                             int rows, const std::function<void(db::Database &, qint64)> &insertRow,
                             const QVariantList &scope)
    : HeldTransaction(params, [=](db::Database &d) {
          // All rows are numbered inside the held transaction, so their keys stay locked until it
          // commits.
          for (int i = 0; i < rows; ++i)
              db::insertWithNextKey(
                  d, table, scope, [&] { return highestOf(d, highestSql); }, [&](qint64 key) { insertRow(d, key); });
      })
{
}

} // namespace vetra::test
