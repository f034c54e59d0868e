// A row changed or deleted "as it was read": for every kind of column the schema has, the condition
// holds for a row nobody touched, however its value was written, and fails once another
// connection changed it, on both engines; through a records writer's statement and through a
// query's cached updates alike.

#include "support/RowChangedRefusal.h"
#include "support/TestDatabase.h"

#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaLoader.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <cctype>

using namespace vetra::db;

namespace as_read_test {

using vetra::test::kRowChangedText;

// A value written into one column: bound as the screens bind it, or as SQL text (a default, a
// server function, a literal another program wrote) per engine.
struct KindCase
{
    // The label used in messages and, through kindCaseName, in the test name.
    const char *what;
    const char *column;
    QVariant bound;
    // When the engine's text is set, SetUp pastes it into the insert as SQL instead of binding the
    // bound value.
    const char *sqliteText = nullptr;
    const char *postgresText = nullptr;
};

// Makes gtest print a case by its label.
void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.what;
}

// A fixed day shared by the date cases; otherChangesTheColumn writes a day in 2027, so every fixed
// value differs from it.
const QDate kDay(2026, 12, 12);

// Every column kind of db/*.sql: VARCHAR, TEXT, INTEGER, SMALLINT, DOUBLE PRECISION, DATE,
// DATETIME (TIMESTAMP on PostgreSQL) and BLOB (BYTEA).
const KindCase kCases[] = {
    {"varchar", "vc", QStringLiteral("LINHA DUPLA")},
    {"varchar with trailing blanks", "vc", QStringLiteral("LINHA  ")},
    {"varchar with leading blanks", "vc", QStringLiteral("  LINHA")},
    {"empty varchar", "vc", QStringLiteral("")},
    {"varchar with accents and quotes", "vc", QStringLiteral("Ação d'água \"x\" :p %_")},
    {"null varchar", "vc", QVariant(QMetaType::fromType<QString>())},
    {"text with lines", "tx", QStringLiteral("memo seis\r\nsegunda linha\tcom tab")},
    {"integer", "i", 42},
    {"integer zero", "i", 0},
    {"large integer", "i", qint64(2147483647)},
    {"null integer", "i", QVariant()},
    {"smallint", "si", -7},
    {"double", "f", 0.1},
    {"double third", "f", 1.0 / 3.0},
    {"double large", "f", 123456789.125},
    {"double tiny", "f", 1e-7},
    {"double integral", "f", 5.0},
    {"double as decimal text", "f", {}, "12.5", "12.5"},
    {"date", "d", kDay},
    {"null date", "d", QVariant(QMetaType::fromType<QDate>())},
    {"date-time", "dt", QDateTime(kDay, QTime(14, 5, 9))},
    {"date-time at midnight", "dt", QDateTime(kDay, QTime(0, 0))},
    {"date-time with milliseconds", "dt", QDateTime(kDay, QTime(14, 5, 9, 640))},
    {"date given to a date-time", "dt", kDay},
    {"midnight written in full", "dt", {}, "'2026-12-12 00:00:00'", "'2026-12-12 00:00:00'"},
    {"date-time written with a T", "dt", {}, "'2026-12-12T08:30:00'", "'2026-12-12T08:30:00'"},
    {"date-time with microseconds", "dt", {}, "'2026-12-12 08:30:00.123'", "'2026-12-12 08:30:00.123456'"},
    {"server time", "dt", {}, "getdate()", "getdate()"},
    {"server clock", "dt", {}, "strftime('%Y-%m-%d %H:%M:%f', 'now')", "localtimestamp"},
    {"null date-time", "dt", QVariant(QMetaType::fromType<QDateTime>())},
    {"blob", "b", QByteArray("\x00\x01\xffimagem", 9)},
    {"null blob", "b", QVariant(QMetaType::fromType<QByteArray>())},
};

class DbAsRead : public ::testing::TestWithParam<std::tuple<Engine, KindCase>>
{
protected:
    void SetUp() override
    {
        m_testDb = vetra::test::TestDatabase::create(engine());
        // mapTypes turns DATETIME and BLOB into each engine's own types before the table is
        // created.
        db().execDirect(SchemaLoader::mapTypes(
            QStringLiteral("CREATE TABLE tstKinds (k INTEGER NOT NULL PRIMARY KEY, marca INTEGER, vc VARCHAR(60), "
                           "tx TEXT, i INTEGER, si SMALLINT, f DOUBLE PRECISION, d DATE, dt DATETIME, b BLOB)"),
            engine()));
        // A second workstation on the same database.
        m_other = std::make_unique<Database>(QStringLiteral("AsReadOther"), m_testDb->params());
        const KindCase &c = kindCase();
        Query ins(db());
        // Each case gives text for both engines or for neither, so a null here means the value is
        // bound.
        const char *text = engine() == Engine::Sqlite ? c.sqliteText : c.postgresText;
        if (text) {
            ins.setSql(QStringLiteral("insert into tstKinds (k, marca, %1) values (1, 0, %2)")
                           .arg(QLatin1String(c.column), QLatin1String(text)));
        } else {
            ins.setSql(QStringLiteral("insert into tstKinds (k, marca, %1) values (1, 0, :v)").arg(QLatin1String(c.column)));
            ins.bind(QStringLiteral("v"), c.bound);
        }
        ins.exec();
    }
    void TearDown() override
    {
        // The second connection is released first, while the database it uses still exists.
        m_other.reset();
        m_testDb.reset();
    }

    Engine engine() const { return std::get<0>(GetParam()); }
    const KindCase &kindCase() const { return std::get<1>(GetParam()); }
    QString column() const { return QLatin1String(kindCase().column); }
    Database &db() { return m_testDb->db(); }
    Database &other() { return *m_other; }

    // The row as a screen reads it.
    void read(Query &q)
    {
        // Selects only the key, marca, and the case's column, so the as-read condition can only
        // cover that column.
        q.setSql(QStringLiteral("select k, marca, %1 from tstKinds where k = 1").arg(column()));
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
    }

    // A records writer's statement: marca set, the row found by its key and as it was read.
    qint64 writeMarca(const AsRead &asRead, int marca)
    {
        Query up(db());
        up.add(QStringLiteral("update tstKinds set marca = :marca where k = 1"));
        up.bind(QStringLiteral("marca"), marca);
        // Returns the count of affected rows that AsRead::exec reports; the tests expect 1 for an
        // untouched row.
        return asRead.exec(up);
    }

    qint64 storedMarca()
    {
        Query q(db());
        q.setSql(QStringLiteral("select marca from tstKinds where k = 1"));
        q.open();
        // Returns -1 when the row is gone, so a deleted row is never mistaken for any stored
        // marca.
        return q.isEmpty() ? -1 : q.field(0).asInt64();
    }

    // Another workstation changes the column of the case (to a value of its own kind).
    void otherChangesTheColumn()
    {
        const QString c = column();
        // Each branch makes a value that differs from whatever the case wrote: text gets 'B'
        // appended, numbers drop by one, and COALESCE turns a null into a non-null value first.
        QString set;
        if (c == QLatin1String("vc") || c == QLatin1String("tx"))
            set = QStringLiteral("COALESCE(%1, '') || 'B'");
        else if (c == QLatin1String("i") || c == QLatin1String("si") || c == QLatin1String("f"))
            set = QStringLiteral("COALESCE(%1, 0) - 1"); // the largest integer has no successor
        else if (c == QLatin1String("d"))
            set = QStringLiteral("'2027-01-02'");
        else if (c == QLatin1String("dt"))
            set = QStringLiteral("'2027-01-02 03:04:05'");
        else
            set = engine() == Engine::Sqlite ? QStringLiteral("x'0102'") : QStringLiteral("'\\x0102'::bytea");
        // Only the text and number expressions name the column; the date, date-time and blob
        // values are fixed.
        if (set.contains(QLatin1String("%1")))
            set = set.arg(c);
        // Written through the second connection, so it stands for a change made by another user.
        other().execDirect(QStringLiteral("update tstKinds set %1 = %2 where k = 1").arg(c, set));
    }

private:
    std::unique_ptr<vetra::test::TestDatabase> m_testDb;
    std::unique_ptr<Database> m_other;
};

// Passes only if the write throws a DbError marked as row-changed with the shared message; a
// normal return records a failure, and other exception types are not caught.
void expectRowChanged(const std::function<void()> &write)
{
    try {
        write();
        ADD_FAILURE() << "the write went through";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isRowChanged()) << e.details().toStdString();
        EXPECT_EQ(e.message(), kRowChangedText);
    }
}

TEST_P(DbAsRead, WriterTouchesTheRowNobodyChangedAndRefusesItOnceChanged)
{
    Query q(db());
    read(q);
    // Exactly as the engine gave it, and as a screen's field hands it on (dates as QDate/QDateTime).
    const AsRead stored = AsRead::fromCurrentRow(q, {column()});
    const AsRead shown = AsRead().add(column(), q.field(column()).asVariant());
    EXPECT_EQ(writeMarca(stored, 1), 1);
    // marca is not part of either condition, so the first write does not stop the second.
    EXPECT_EQ(writeMarca(shown, 2), 1);
    EXPECT_EQ(storedMarca(), 2);

    otherChangesTheColumn();
    // Once the case's column has changed, both forms of the condition match no row and must throw,
    // leaving marca at 2.
    expectRowChanged([&] { writeMarca(stored, 3); });
    expectRowChanged([&] { writeMarca(shown, 4); });
    EXPECT_EQ(storedMarca(), 2);
}

TEST_P(DbAsRead, CachedUpdatesTouchTheRowNobodyChangedAndRefuseItOnceChanged)
{
    Query q(db());
    read(q);
    q.setModifySql(QStringLiteral("update tstKinds set marca = :marca where k = :OLD_k"));
    q.setDeleteSql(QStringLiteral("delete from tstKinds where k = :OLD_k"));
    // marca is a version column too, so after each apply its saved value becomes the new as-read
    // value.
    q.setVersionColumns({QStringLiteral("marca"), column()});
    q.edit();
    q.field(QStringLiteral("marca")).setValue(7);
    q.post();
    q.applyUpdates();
    EXPECT_EQ(storedMarca(), 7);

    // The saved value is the new "as read": a second change in the same screen goes through.
    q.edit();
    q.field(QStringLiteral("marca")).setValue(8);
    q.post();
    q.applyUpdates();
    EXPECT_EQ(storedMarca(), 8);

    otherChangesTheColumn();
    q.edit();
    q.field(QStringLiteral("marca")).setValue(9);
    q.post();
    expectRowChanged([&] { q.applyUpdates(); });
    // A refused apply keeps the edit pending; cancelUpdates drops it before the delete is tried.
    EXPECT_TRUE(q.hasPendingUpdates());
    EXPECT_EQ(storedMarca(), 8);
    q.cancelUpdates();

    q.deleteRow();
    // The delete carries the same version condition, so the changed row refuses it as well.
    expectRowChanged([&] { q.applyUpdates(); });
    EXPECT_EQ(storedMarca(), 8);
}

std::string kindCaseName(const ::testing::TestParamInfo<DbAsRead::ParamType> &param)
{
    // Every character that is not alphanumeric becomes '_': "double as decimal text" on SQLite
    // becomes "Sqlite_double_as_decimal_text".
    std::string name = std::get<0>(param.param) == Engine::Sqlite ? "Sqlite_" : "Postgres_";
    for (const char *p = std::get<1>(param.param).what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Every engine combined with each of the 32 kCases.
INSTANTIATE_TEST_SUITE_P(Kinds, DbAsRead, ::testing::Combine(vetra::test::allEngines(), ::testing::ValuesIn(kCases)),
                         kindCaseName);

// ---- The condition itself, the writer's check and the message -------------------------------------

class DbAsReadRows : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().execDirect(QStringLiteral("CREATE TABLE tstLinha (k INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(40), memo VARCHAR(80))"));
        // One row, key 6, for both tests below.
        db().execDirect(QStringLiteral("insert into tstLinha values (6, 'LINHA DUPLA', 'memo seis')"));
    }
};

TEST_P(DbAsReadRows, DeleteOfARowAlreadyGoneIsRefused)
{
    Query q(db());
    q.setSql(QStringLiteral("select k, nome, memo from tstLinha"));
    q.open();
    const AsRead asRead = AsRead::fromCurrentRow(q, {QStringLiteral("nome"), QStringLiteral("memo")});
    // The row disappears after it was read, so the delete by key and the as-read values matches
    // nothing.
    db().execDirect(QStringLiteral("delete from tstLinha"));
    Query del(db());
    del.add(QStringLiteral("delete from tstLinha where k = :k"));
    del.bind(QStringLiteral("k"), 6);
    expectRowChanged([&] { asRead.exec(del); });
    // A key alone says as much: the writer's own check.
    Query again(db());
    again.setSql(QStringLiteral("delete from tstLinha where k = 6"));
    // check gets the affected count from exec; zero rows means the row changed, even with no
    // as-read values involved.
    expectRowChanged([&] { AsRead::check(again.exec(), again); });
}

TEST_P(DbAsReadRows, NullsReadAreComparedAsNullsWithoutAParameter)
{
    const AsRead asRead = AsRead().add(QStringLiteral("nome"), QStringLiteral("A")).add(QStringLiteral("memo"), QVariant())
                              .add(QStringLiteral("k"), 6);
    // A null value becomes "is null" and uses no parameter, so the parameters are numbered 0 and
    // 1, skipping memo.
    EXPECT_EQ(asRead.condition(GetParam().engine), QStringLiteral(" and nome = :pAsRead0 and memo is null and k = :pAsRead1"));
    // values holds only the bound non-null values, in the order they were added.
    EXPECT_EQ(asRead.values(), QVariantList({QStringLiteral("A"), 6}));
    // only matches names whatever their case ("K" finds k), keeps the order in which they were
    // added, and returns the stored names.
    EXPECT_EQ(asRead.only({QStringLiteral("K"), QStringLiteral("memo")}).columns(), QStringList({QStringLiteral("memo"), QStringLiteral("k")}));
}

TEST(DbAsReadMessage, SaveFailureGivesWayToTheOtherUsersChange)
{
    const DbError changed = DbError::rowChanged(QStringLiteral("Vetra_ZPDR"), QStringLiteral("update t set a = 1"));
    // A row-changed error replaces the caller's save message with the shared row-changed text.
    EXPECT_EQ(saveFailureText(changed, QStringLiteral("Erro ao tentar gravar.")), kRowChangedText);
    // The text from what() is still recognised as a row-changed error.
    EXPECT_TRUE(DbError::isRowChangedText(QString::fromUtf8(changed.what())));
    const DbError engine(QStringLiteral("Vetra_ZPDR"), QStringLiteral("1299"), QStringLiteral("NOT NULL"), QString());
    // Any other engine error keeps the caller's own message.
    EXPECT_EQ(saveFailureText(engine, QStringLiteral("Erro ao tentar gravar.")), QStringLiteral("Erro ao tentar gravar."));
    EXPECT_FALSE(engine.isRowChanged());
}

// The row tests run once for each engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, DbAsReadRows, vetra::test::allEngines(), vetra::test::engineName);

} // namespace as_read_test
