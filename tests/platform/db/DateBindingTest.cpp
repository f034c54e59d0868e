// How dates and date-times are bound and compared: a date and a date-time at midnight written
// into one date-time column are the same moment on both engines, and every filter on that
// column gives the rows PostgreSQL gives, whether it binds a date or a date-time.

#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace vetra::db;
using vetra::test::createVacina;

namespace {

const QDate kDay(2026, 12, 12);

QDateTime at(const QDate &day, int h, int m = 0, int s = 0, int ms = 0)
{
    return QDateTime(day, QTime(h, m, s, ms));
}

// ---- The value handed to the driver -------------------------------------------------------------

struct BindCase
{
    const char *what;
    QVariant value;
    Engine engine;
    QVariant bound;
};

void PrintTo(const BindCase &c, std::ostream *os)
{
    *os << c.what;
}

class DbDateBinding : public ::testing::TestWithParam<BindCase>
{
};

TEST_P(DbDateBinding, GivesTheDriverTheEnginesText)
{
    const BindCase &c = GetParam();
    const QVariant got = FieldValue::forBinding(c.value, c.engine);
    EXPECT_EQ(got.metaType(), c.bound.metaType()) << got.typeName();
    EXPECT_EQ(got, c.bound) << got.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DbDateBinding,
    ::testing::Values(
        BindCase{"date on SQLite", kDay, Engine::Sqlite, QStringLiteral("2026-12-12")},
        BindCase{"midnight on SQLite", at(kDay, 0), Engine::Sqlite, QStringLiteral("2026-12-12")},
        // Milliseconds are not written, so what is written is midnight.
        BindCase{"midnight and a fraction on SQLite", at(kDay, 0, 0, 0, 640), Engine::Sqlite, QStringLiteral("2026-12-12")},
        BindCase{"one second past midnight on SQLite", at(kDay, 0, 0, 1), Engine::Sqlite,
                 QStringLiteral("2026-12-12 00:00:01")},
        BindCase{"noon on SQLite", at(kDay, 12, 30, 5), Engine::Sqlite, QStringLiteral("2026-12-12 12:30:05")},
        BindCase{"last second of the day on SQLite", at(kDay, 23, 59, 59), Engine::Sqlite,
                 QStringLiteral("2026-12-12 23:59:59")},
        BindCase{"null date-time on SQLite", QVariant(QMetaType::fromType<QDateTime>()), Engine::Sqlite,
                 QVariant(QMetaType::fromType<QDateTime>())},
        // PostgreSQL keeps its own binding: dates as dates, date-times as full text.
        BindCase{"date on PostgreSQL", kDay, Engine::Postgres, kDay},
        BindCase{"midnight on PostgreSQL", at(kDay, 0), Engine::Postgres, QStringLiteral("2026-12-12 00:00:00")},
        BindCase{"noon on PostgreSQL", at(kDay, 12, 30, 5), Engine::Postgres, QStringLiteral("2026-12-12 12:30:05")}));

// ---- Filters on a date-time column --------------------------------------------------------------

// Rows of tstVacina.InseridoEm as the screens write them: dates and date-times of three days.
struct Written
{
    int key;
    QVariant value;
};
const QList<Written> kWritten{
    {1, kDay},                               // a date written into the date-time column
    {2, at(kDay, 0)},                        // the midnight of the same day
    {3, at(kDay, 10, 30)},                   // a time of that day
    {4, at(kDay.addDays(-1), 23, 59, 59)},   // the last second of the day before
    {5, kDay.addDays(1)},                    // the next day as a date
    {6, at(kDay.addDays(1), 0)},             // and as its midnight
    {7, at(kDay.addDays(1), 0, 0, 1)},       // one second after it
};

struct FilterCase
{
    const char *where; // over InseridoEm, with :a and, where there is one, :b
    QVariant a;
    QVariant b;
    QList<int> keys;
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.where << " a=" << c.a.toString().toStdString() << " b=" << c.b.toString().toStdString();
}

// Each filter twice: bound as the dates and as the midnights of the same days.
QList<FilterCase> filterCases()
{
    const QDate next = kDay.addDays(1);
    const QList<FilterCase> byDate{
        {"InseridoEm = :a", kDay, {}, {1, 2}},
        {"InseridoEm >= :a", kDay, {}, {1, 2, 3, 5, 6, 7}},
        {"InseridoEm > :a", kDay, {}, {3, 5, 6, 7}},
        {"InseridoEm < :a", kDay, {}, {4}},
        {"InseridoEm <= :a", kDay, {}, {1, 2, 4}},
        {"InseridoEm >= :a and InseridoEm < :b", kDay, next, {1, 2, 3}},
        {"InseridoEm between :a and :b", kDay, next, {1, 2, 3, 5, 6}},
        {"InseridoEm between :a and :b", kDay, kDay, {1, 2}},
    };
    QList<FilterCase> cases = byDate;
    for (FilterCase c : byDate) {
        c.a = QDateTime(c.a.toDate(), QTime(0, 0));
        if (c.b.isValid())
            c.b = QDateTime(c.b.toDate(), QTime(0, 0));
        cases << c;
    }
    // Times of day bound against the dates written.
    cases << FilterCase{"InseridoEm >= :a", at(kDay, 10, 30), {}, {3, 5, 6, 7}}
          << FilterCase{"InseridoEm between :a and :b", at(kDay, 0, 0, 1), at(kDay, 23, 59, 59), {3}}
          << FilterCase{"InseridoEm between :a and :b", kDay, at(kDay, 23, 59, 59), {1, 2, 3}}
          << FilterCase{"InseridoEm < :a", at(kDay, 0, 0, 1), {}, {1, 2, 4}};
    return cases;
}

class DbDateFilter : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createVacina(db());
        Query ins(db());
        ins.setSql(QStringLiteral("insert into tstVacina (CodVacina, Nome, InseridoEm) values (:c, 'X', :t)"));
        for (const Written &w : kWritten) {
            ins.bind(QStringLiteral("c"), w.key);
            ins.bind(QStringLiteral("t"), w.value);
            ins.exec();
        }
    }

    // The keys a filter selects: through open() (on SQLite the fast path over the sqlite3 handle)
    // and through exec() (the driver), which must agree.
    QList<int> keys(const FilterCase &c)
    {
        const QString sql = QStringLiteral("select CodVacina from tstVacina where %1 order by CodVacina").arg(QLatin1String(c.where));
        const auto bindAll = [&](Query &q) {
            q.bind(QStringLiteral("a"), c.a);
            if (c.b.isValid())
                q.bind(QStringLiteral("b"), c.b);
        };
        Query q(db());
        q.setSql(sql);
        bindAll(q);
        q.open();
        QList<int> out;
        for (; !q.eof(); q.next())
            out << q.field(0).asInt();

        Query count(db());
        count.setSql(QStringLiteral("update tstVacina set Nome = 'Y' where %1").arg(QLatin1String(c.where)));
        bindAll(count);
        EXPECT_EQ(count.exec(), out.size()) << "exec() and open() disagree";
        return out;
    }
};

TEST_P(DbDateFilter, SelectTheRowsPostgreSqlSelects)
{
    for (const FilterCase &c : filterCases()) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(keys(c), c.keys);
    }
}

TEST_P(DbDateFilter, ReadBackAsTheDateTimesWritten)
{
    Query q(db());
    q.setSql(QStringLiteral("select CodVacina, InseridoEm, CAST(InseridoEm AS VARCHAR(30)) as texto from tstVacina "
                            "order by CodVacina"));
    q.open();
    for (const Written &w : kWritten) {
        SCOPED_TRACE(w.key);
        ASSERT_FALSE(q.eof());
        const QDateTime want = FieldValue::toDateTime(w.value);
        const Field f = q.field(QStringLiteral("InseridoEm"));
        EXPECT_EQ(f.asVariant().metaType().id(), QMetaType::QDateTime);
        EXPECT_EQ(f.asVariant().toDateTime(), want);
        EXPECT_EQ(f.asDateTime(), want);
        EXPECT_EQ(f.asDate(), want.date());
        EXPECT_EQ(f.asString(), want.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // What the engine keeps: on SQLite a midnight is the date's text alone.
        const bool midnight = want.time() == QTime(0, 0);
        const QString stored = isPostgres() || !midnight ? want.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                         : want.date().toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(q.field(QStringLiteral("texto")).asString(), stored);
        q.next();
    }
    EXPECT_TRUE(q.eof());
}

// A midnight written into a date column is that date on both engines, and filters with it.
TEST_P(DbDateFilter, MidnightInADateColumnIsTheDate)
{
    Query ins(db());
    ins.setSql(QStringLiteral("update tstVacina set Validade = :v where CodVacina = 1"));
    ins.bind(QStringLiteral("v"), at(kDay, 0));
    ins.exec();
    for (const QVariant &bound : {QVariant(kDay), QVariant(at(kDay, 0))}) {
        Query q(db());
        q.setSql(QStringLiteral("select CodVacina, Validade from tstVacina where Validade = :v"));
        q.bind(QStringLiteral("v"), bound);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << bound.toString().toStdString();
        EXPECT_EQ(q.field(QStringLiteral("Validade")).asDate(), kDay);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DbDateFilter, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
