#pragma once
// Fresh databases with the schema applied, on either engine, for tests.

#include "platform/db/ConnectionParams.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace vetra::db {
// Readable engine names in test output and CTest names.
inline void PrintTo(Engine engine, std::ostream *os)
{
    *os << (engine == Engine::Sqlite ? "Sqlite" : "Postgres");
}
} // namespace vetra::db

namespace vetra::test {

// An engine and, on PostgreSQL, the connections' isolation level (ConnectionParams::isolationLevel:
// 1 read committed, 2 repeatable read). Converts from and to db::Engine, so a suite over
// allEngines() and one over allEnginesAndLevels() share their fixture.
struct DbSetting
{
    DbSetting(db::Engine e = db::Engine::Sqlite, int level = 1) : engine(e), isolationLevel(level) {}
    operator db::Engine() const { return engine; }

    db::Engine engine;
    int isolationLevel;
};

void PrintTo(const DbSetting &setting, std::ostream *os);

// One fresh database per test. The schema is built once per run into a template (SQLite: a folder
// under the build directory keyed by the schema's fingerprint; PostgreSQL: a template database
// vetra_tpl_<fingerprint>) and copied for each test. The Database is registered under alias and
// removed, with its copy, when the TestDatabase is destroyed.
// PostgreSQL needs the server of the run ($VETRA_TEST_PG_DIR/conn, written by the pg_start CTest
// fixture); without it postgres() throws, so the test fails instead of skipping.
class TestDatabase
{
public:
    static std::unique_ptr<TestDatabase> sqlite(const QString &alias = QStringLiteral("Vetra_ZPDR"));
    static std::unique_ptr<TestDatabase> postgres(const QString &alias = QStringLiteral("Vetra_ZPDR"));
    static std::unique_ptr<TestDatabase> create(db::Engine engine, const QString &alias = QStringLiteral("Vetra_ZPDR"));
    ~TestDatabase();

    db::Engine engine() const { return m_params.engine; }
    db::Database &db() { return *m_db; }
    // The parameters of this database, to open a second connection on it or to rebind.
    db::ConnectionParams params() const { return m_params; }
    // SQLite: the folder of the main and namespace files; empty on PostgreSQL.
    QString folder() const { return m_dir ? m_dir->path() : QString(); }
    // PostgreSQL: reconnects db() at this isolation level, and params() hands it on to further
    // connections (workstations). SQLite has one level: nothing changes.
    void setIsolationLevel(int level);

private:
    TestDatabase() = default;

    db::ConnectionParams m_params;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::Database> m_admin; // PostgreSQL: drops the copy at the end
    QString m_pgCopy;
    std::unique_ptr<db::Database> m_db;
};

// PostgreSQL: how many advisory locks connections to db's database are waiting for, so a test
// can tell that a second workstation stands at a lock.
qint64 waitingAdvisoryLocks(db::Database &db);

// Makes the engine refuse every statement of kind `event` ("INSERT", "UPDATE" or "DELETE") on
// table with an error that is not a key violation, as a save that fails for a reason of the
// server's meets it. The screen then must say so and nothing is written.
void refuseWrites(db::Database &db, const QString &table, const QString &event = QStringLiteral("INSERT"));
// Lifts what refuseWrites(db, table, event) set.
void allowWrites(db::Database &db, const QString &table, const QString &event = QStringLiteral("INSERT"));

// PostgreSQL: the server ends the session of every statement of kind `event` on table while it
// runs, as a server that stops in the middle of a save. The screen then must say that the server
// cannot be reached, and nothing is written; the next statement runs on a new session.
void dropSessionOnWrite(db::Database &db, const QString &table, const QString &event = QStringLiteral("INSERT"));

// Makes getdate() - the server's time of every screen and record - answer `now` from here on:
// PostgreSQL for the whole test database, SQLite for db's own connection only (the function lives
// per connection there). A test of a rule about the hour of the day stands at the hour it needs.
void fixServerNow(db::Database &db, const QDateTime &now);

// SQLite and PostgreSQL; fits suites of db::Engine and of DbSetting.
inline auto allEngines()
{
    return ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres);
}

// SQLite, and PostgreSQL under read committed and under repeatable read: for the suites of saves
// that several workstations make at once.
inline auto allEnginesAndLevels()
{
    return ::testing::Values(DbSetting(db::Engine::Sqlite), DbSetting(db::Engine::Postgres, 1),
                             DbSetting(db::Engine::Postgres, 2));
}

// Test names: "Sqlite", "Postgres", and "PostgresRepeatableRead" for level 2.
struct EngineName
{
    std::string operator()(const ::testing::TestParamInfo<db::Engine> &info) const;
    std::string operator()(const ::testing::TestParamInfo<DbSetting> &info) const;
};
inline constexpr EngineName engineName{};

// Parameterised fixture: each test body runs on a fresh database of every engine (and level).
//   class DbThing : public vetra::test::DbTest {};
//   TEST_P(DbThing, Works) { vetra::db::Query q(db()); ... }
//   INSTANTIATE_TEST_SUITE_P(Engines, DbThing, vetra::test::allEngines(), vetra::test::engineName);
class DbTest : public ::testing::TestWithParam<DbSetting>
{
protected:
    void SetUp() override
    {
        m_testDb = TestDatabase::create(GetParam().engine);
        m_testDb->setIsolationLevel(GetParam().isolationLevel);
    }
    void TearDown() override { m_testDb.reset(); }

    db::Database &db() { return m_testDb->db(); }
    TestDatabase &testDb() { return *m_testDb; }
    bool isPostgres() const { return GetParam().engine == db::Engine::Postgres; }

private:
    std::unique_ptr<TestDatabase> m_testDb;
};

} // namespace vetra::test
