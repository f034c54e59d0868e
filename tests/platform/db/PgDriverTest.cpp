// The PostgreSQL driver of the layer: what each statement costs on the wire (counted by a relay
// that reads the protocol messages the program sends) and every kind of value bound on the server
// and read back typed.

#include "support/Relay.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowFetcher.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlStatement.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace vetra::db;
using vetra::test::Relay;
using vetra::test::TestDatabase;

namespace {

// Runs sql through the layer with no values and returns the first column of the first row, or a
// null QVariant when the statement gives no row.
QVariant scalar(Database &db, const QString &sql)
{
    QSqlQuery q = db.run(SqlStatement(sql), {});
    return q.next() ? q.value(0) : QVariant();
}

class PgDriverWire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp early, and the test body is skipped, so the members
        // below are used only once they are all built.
        ASSERT_NO_THROW(m_test = TestDatabase::postgres());
        m_relay = std::make_unique<Relay>(m_test->params().port);
        ConnectionParams params = m_test->params();
        params.host = QStringLiteral("127.0.0.1");
        params.port = m_relay->port();
        m_db = std::make_unique<Database>(QStringLiteral("Vetra_Contado"), params);
    }
    // Tears down in the reverse order of building: the connection before the relay it goes
    // through, and the relay before the database it forwards to.
    void TearDown() override
    {
        m_db.reset();
        m_relay.reset();
        m_test.reset();
    }

    std::unique_ptr<TestDatabase> m_test;
    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<Database> m_db;
};

TEST_F(PgDriverWire, OpeningSendsNoStatementAndSetsTheSessionUp)
{
    ASSERT_NO_THROW(m_db->open());
    // Opening counts no round trip, so the session settings read back below are in place without
    // any statement sent after the connection starts.
    EXPECT_EQ(m_relay->roundTrips(), 0);
    EXPECT_EQ(scalar(*m_db, QStringLiteral("show DateStyle")).toString(), QStringLiteral("ISO, YMD"));
    EXPECT_EQ(scalar(*m_db, QStringLiteral("show client_encoding")).toString(), QStringLiteral("UTF8"));
    EXPECT_EQ(scalar(*m_db, QStringLiteral("show default_transaction_isolation")).toString(), QStringLiteral("read committed"));
    EXPECT_EQ(scalar(*m_db, QStringLiteral("show application_name")).toString(), QStringLiteral("vetra"));

    // Isolation level 2 must read back as repeatable read, and the default namespace must come
    // before public in the search path. Both must again take no round trip.
    ConnectionParams other = m_db->params();
    other.isolationLevel = 2;
    other.defaultNamespace = QStringLiteral("zsci");
    other.clientHostName = QStringLiteral("estação 7");
    m_db->setParams(other);
    // Clears what the first open and the show statements sent, so only the second open is counted.
    m_relay->clearSent();
    ASSERT_NO_THROW(m_db->open());
    EXPECT_EQ(m_relay->roundTrips(), 0);
    EXPECT_EQ(scalar(*m_db, QStringLiteral("show default_transaction_isolation")).toString(), QStringLiteral("repeatable read"));
    EXPECT_EQ(scalar(*m_db, QStringLiteral("show search_path")).toString(), QStringLiteral("zsci, public"));
}

TEST_F(PgDriverWire, AStatementWithValuesCostsOneRoundTripAndKeepsThemOutOfItsText)
{
    ASSERT_NO_THROW(m_db->open());
    m_db->execDirect(QStringLiteral("create table tstFio (cod integer primary key, nome varchar(60), em date)"));
    // A quote and non-ASCII characters make marked easy to tell apart from any text of the
    // statements, so finding it inside a Parse or Query message would show the value was pasted
    // into the SQL.
    const QString marked = QStringLiteral("Valor-único ' 4711");
    const struct
    {
        const char *name;
        std::function<void()> run;
    } cases[] = {
        {"insert through Query",
         [&] {
             Query q(*m_db);
             q.setSql(QStringLiteral("insert into tstFio (cod, nome, em) values (:cod, :nome, :em)"));
             q.bind(QStringLiteral("cod"), 1);
             q.bind(QStringLiteral("nome"), marked);
             q.bind(QStringLiteral("em"), QDate(2024, 2, 29));
             EXPECT_EQ(q.exec(), 1);
         }},
        {"select through Query",
         [&] {
             Query q(*m_db);
             q.setSql(QStringLiteral("select cod, em from tstFio where nome = :nome"));
             q.bind(QStringLiteral("nome"), marked);
             q.open();
             EXPECT_EQ(q.recordCount(), 1);
         }},
        {"update through Query",
         [&] {
             Query q(*m_db);
             q.setSql(QStringLiteral("update tstFio set em = :em where nome = :nome"));
             q.bind(QStringLiteral("em"), QDate(2024, 3, 1));
             q.bind(QStringLiteral("nome"), marked);
             EXPECT_EQ(q.exec(), 1);
         }},
        {"prepared before, executed later",
         [&] {
             const SqlStatement st(QStringLiteral("update tstFio set cod = cod where nome = :nome"));
             // Preparing alone sends nothing: the relay still counts zero until execute runs the
             // statement with its value.
             QSqlQuery q = m_db->prepare(st);
             EXPECT_EQ(m_relay->roundTrips(), 0);
             m_db->execute(q, st, {marked});
             EXPECT_EQ(q.numRowsAffected(), 1);
         }},
        {"a QSqlQuery of code outside the layer",
         [&] {
             // Code outside the layer uses positional markers on the raw connection; it goes
             // through the same driver and must cost the same single round trip.
             QSqlQuery q(m_db->connection());
             ASSERT_TRUE(q.prepare(QStringLiteral("select count(*) from tstFio where nome = ? and cod = ?")));
             q.addBindValue(marked);
             q.addBindValue(1);
             ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
             ASSERT_TRUE(q.next());
             EXPECT_EQ(q.value(0).toInt(), 1);
         }},
        {"rows streamed to the end",
         [&] {
             // Five thousand rows read to the end still count as one round trip, not one per batch
             // of rows.
             QSqlQuery q = m_db->run(SqlStatement(QStringLiteral("select g, :nome from generate_series(1, 5000) g")), {marked});
             int n = 0;
             while (q.next())
                 ++n;
             EXPECT_EQ(n, 5000);
         }},
        {"a statement without values",
         [&] { m_db->execDirect(QStringLiteral("update tstFio set cod = 1 where cod = 1")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_relay->clearSent();
        c.run();
        // Each case is cleared before it runs, so this counts that case alone: exactly one
        // exchange with the server.
        EXPECT_EQ(m_relay->roundTrips(), 1);
        for (const Relay::Message &m : m_relay->sent()) {
            // Parse and simple query carry the statement's text; the values go in Bind.
            if (m.type == 'P' || m.type == 'Q') {
                EXPECT_FALSE(m.body.contains(marked.toUtf8())) << m.body.toStdString();
            }
        }
    }
    // A statement repeated costs one round trip each time, and leaves nothing prepared behind.
    m_relay->clearSent();
    // Keys 2 to 6 avoid key 1, which the first case already inserted into the primary key.
    for (int i = 2; i <= 6; ++i) {
        Query q(*m_db);
        q.setSql(QStringLiteral("insert into tstFio (cod, nome) values (:cod, :nome)"));
        q.bind(QStringLiteral("cod"), i);
        q.bind(QStringLiteral("nome"), marked);
        q.exec();
    }
    // Five inserts make five round trips, so no extra exchange is spent preparing the repeated
    // statement.
    EXPECT_EQ(m_relay->roundTrips(), 5);
    bool bound = false;
    // At least one Bind must carry marked, which shows where the values travel, since the checks
    // above found them in no statement text.
    for (const Relay::Message &m : m_relay->sent())
        bound = bound || (m.type == 'B' && m.body.contains(marked.toUtf8()));
    EXPECT_TRUE(bound);
    // pg_prepared_statements lists the session's named prepared statements; zero means nothing was
    // left on the server after the repeats.
    EXPECT_EQ(scalar(*m_db, QStringLiteral("select count(*) from pg_prepared_statements")).toInt(), 0);
}

// Every kind of value, bound by the driver as a QSqlQuery of any code binds it and through the
// layer's Query, comes back as the same value of the column's type.
TEST(PgDriverValues, EveryKindRoundTripsTyped)
{
    std::unique_ptr<TestDatabase> t;
    ASSERT_NO_THROW(t = TestDatabase::postgres());
    Database &db = t->db();
    db.execDirect(QStringLiteral("create table tstTipos (k integer primary key, i integer, b bigint, d double precision, "
                                 "n numeric(12,4), l boolean, dt date, ts timestamp, tm time, tx text, by bytea)"));
    const QStringList columns{QStringLiteral("i"),  QStringLiteral("b"),  QStringLiteral("d"),  QStringLiteral("n"),
                              QStringLiteral("l"),  QStringLiteral("dt"), QStringLiteral("ts"), QStringLiteral("tm"),
                              QStringLiteral("tx"), QStringLiteral("by")};
    // types[c] is the metatype that column columns[c] must read back as. The numeric n reads back
    // as double, the same as d.
    const QList<QMetaType> types{QMetaType::fromType<int>(),       QMetaType::fromType<qlonglong>(),
                                 QMetaType::fromType<double>(),    QMetaType::fromType<double>(),
                                 QMetaType::fromType<bool>(),      QMetaType::fromType<QDate>(),
                                 QMetaType::fromType<QDateTime>(), QMetaType::fromType<QTime>(),
                                 QMetaType::fromType<QString>(),   QMetaType::fromType<QByteArray>()};
    // One row of typed null QVariants, so the null of every type is bound and read back too.
    QVariantList nulls;
    for (const QMetaType &type : types)
        nulls << QVariant(type);
    const QByteArray binary("\x00\x01\xff'\\?\x7f", 7);
    const QString text = QStringLiteral("João d'Ávila \"aspas\" \\ barra ? :nome $1 -- ; /* x */ ÇÃÕ");
    // Four rows: ordinary values, negative and empty ones, edge values with fractional seconds and
    // text shaped like SQL, and the row of nulls. Row r is stored under key r by the driver and
    // under key 100 + r by the layer.
    const QList<QVariantList> rows{
        {42, qlonglong(9007199254740993LL), 0.1, 8.25, true, QDate(2024, 2, 29), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)),
         QTime(8, 30, 15), text, binary},
        {-7, qlonglong(-9223372036854775807LL), -1e-300, -12345678.1234, false, QDate(1900, 1, 1),
         QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QTime(0, 0), QString(""), QByteArray("")},
        {0, qlonglong(0), 123456.789012345678, 0.0, false, QDate(2099, 12, 31), QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0, 123)),
         QTime(23, 59, 59, 500), QStringLiteral("'; drop table tstTipos; --"), QByteArray(300, '\0')},
        nulls,
    };
    // Eleven markers: one for k and one for each of the ten columns.
    const QString insert = QStringLiteral("insert into tstTipos (k, %1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(columns.join(QLatin1Char(',')));
    for (int r = 0; r < rows.size(); ++r) {
        QSqlQuery q(db.connection());
        ASSERT_TRUE(q.prepare(insert));
        q.addBindValue(r);
        for (const QVariant &v : rows[r])
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << r << ": " << q.lastError().text().toStdString();
    }
    // The same rows through the layer (its own binding of dates, date-times and booleans).
    const QString named = QStringLiteral("insert into tstTipos (k, %1) values (:k, :%2)")
                              .arg(columns.join(QLatin1Char(',')), columns.join(QStringLiteral(", :")));
    // Keys 100 to 103 keep the layer's rows apart from the driver's. k % 100 maps either copy back
    // to rows, and k >= 100 tells which path wrote it.
    for (int r = 0; r < rows.size(); ++r) {
        Query q(db);
        q.setSql(named);
        q.bind(QStringLiteral("k"), 100 + r);
        for (int c = 0; c < columns.size(); ++c)
            q.bind(columns[c], rows[r][c]);
        EXPECT_EQ(q.exec(), 1) << r;
    }

    // Compares columns 1 onward of the current row with want, since column 0 is the key. Doubles
    // are compared within a few units in the last place rather than exactly.
    const auto expectRow = [&](const QSqlQuery &q, const QVariantList &want, const std::string &where) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant got = q.value(c + 1);
            SCOPED_TRACE(where + " column " + columns[c].toStdString());
            EXPECT_EQ(got.metaType(), types[c]);
            if (want[c].isNull()) {
                EXPECT_TRUE(got.isNull());
            } else if (types[c] == QMetaType::fromType<double>()) {
                EXPECT_DOUBLE_EQ(got.toDouble(), want[c].toDouble());
            } else if (columns[c] == QLatin1String("ts") && where.rfind("layer", 0) == 0) {
                // The layer binds date-times and times to the second, as screens show them.
                EXPECT_EQ(got.toDateTime(), want[c].toDateTime().addMSecs(-want[c].toDateTime().time().msec()));
            } else if (columns[c] == QLatin1String("tm") && where.rfind("layer", 0) == 0) {
                // where starting with "layer" marks the layer's copy. For example, 23:59:59.500
                // bound by the layer reads back as 23:59:59, and 12:00:00.123 in a date-time reads
                // back as 12:00:00.
                EXPECT_EQ(got.toTime(), want[c].toTime().addMSecs(-want[c].toTime().msec()));
            } else {
                EXPECT_EQ(got, want[c]);
                // A wanted value that is not null, such as the empty text or the empty byte array
                // of row 1, must not read back as null.
                EXPECT_FALSE(got.isNull());
            }
        }
    };
    // Reads back both scrollable and forward-only. size() is known only when scrollable, giving 8
    // rows (4 per path), and is -1 when forward-only.
    for (const bool forwardOnly : {false, true}) {
        QSqlQuery q(db.connection());
        q.setForwardOnly(forwardOnly);
        ASSERT_TRUE(q.exec(QStringLiteral("select k, %1 from tstTipos order by k").arg(columns.join(QLatin1Char(',')))));
        EXPECT_EQ(q.record().count(), columns.size() + 1);
        // Column 6 is dt, because k, i, b, d, n and l come before it.
        EXPECT_EQ(q.record().fieldName(6), QStringLiteral("dt"));
        EXPECT_EQ(q.size(), forwardOnly ? -1 : 2 * int(rows.size()));
        int n = 0;
        while (q.next()) {
            const int k = q.value(0).toInt();
            // For example, k = 102 gives "layer row 2 scrollable", compared against rows[2].
            const std::string where = std::string(k >= 100 ? "layer" : "driver") + " row " + std::to_string(k % 100)
                                      + (forwardOnly ? " forward" : " scrollable");
            expectRow(q, rows[k % 100], where);
            ++n;
        }
        // Eight rows in each pass; a short read with no error would fail here.
        EXPECT_EQ(n, 2 * rows.size());
        EXPECT_FALSE(q.lastError().isValid());
    }
}

// The row fetcher reads the driver's rows straight from libpq's result: a plain timestamp stays
// the server's text, as SQLite's does, and the common types keep their own kinds.
TEST(PgDriverValues, TheRowFetcherReadsTheDriversRowsDirectly)
{
    std::unique_ptr<TestDatabase> t;
    ASSERT_NO_THROW(t = TestDatabase::postgres());
    RowStore store;
    // Fills store with one row of six columns. Each tag tells the kind the value was kept as: the
    // timestamp stays Text, while the integer, date, float8 and boolean keep their own kinds.
    RowFetcher::fetch(t->db(),
                      SqlStatement(QStringLiteral("select timestamp '2024-01-02 10:00:00' as ts, 7 as i, 'á' as tx, "
                                                  "date '2024-01-02' as dt, 8.5::float8 as d, true as l")),
                      {}, store);
    ASSERT_EQ(store.rowCount(), 1);
    EXPECT_EQ(store.tag(0, 0), RowStore::Tag::Text);
    EXPECT_EQ(store.tag(0, 1), RowStore::Tag::Int);
    EXPECT_EQ(store.tag(0, 2), RowStore::Tag::Text);
    EXPECT_EQ(store.tag(0, 3), RowStore::Tag::Date);
    EXPECT_EQ(store.tag(0, 4), RowStore::Tag::Double);
    EXPECT_EQ(store.tag(0, 5), RowStore::Tag::Bool);
}

// The server's own text and code reach DbError; a failure inside a transaction leaves the server's
// notices out of the program's output and the connection usable after the rollback.
TEST(PgDriverValues, ErrorsCarryTheServersCodeAndText)
{
    std::unique_ptr<TestDatabase> t;
    ASSERT_NO_THROW(t = TestDatabase::postgres());
    Database &db = t->db();
    db.execDirect(QStringLiteral("create table tstErro (cod integer primary key)"));
    // The first insert of key 1 succeeds, so the identical second insert must clash on the primary
    // key.
    db.run(SqlStatement(QStringLiteral("insert into tstErro (cod) values (:c)")), {1});
    try {
        db.run(SqlStatement(QStringLiteral("insert into tstErro (cod) values (:c)")), {1});
        ADD_FAILURE() << "the key clash went through";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isKeyViolation()) << e.what();
        // 23505 is PostgreSQL's SQLSTATE for a unique violation, and the message must name the
        // key's constraint.
        EXPECT_EQ(e.nativeCode(), QStringLiteral("23505"));
        EXPECT_TRUE(e.message().contains(QLatin1String("tsterro_pkey"))) << e.what();
    }
    try {
        // Binding 0 makes the division fail on the server with 22012, PostgreSQL's
        // division-by-zero code.
        db.run(SqlStatement(QStringLiteral("select cod / :z from tstErro")), {0});
        ADD_FAILURE() << "the division went through";
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), QStringLiteral("22012"));
    }
    // A notice of the server (an existing table) is not an error and goes nowhere.
    EXPECT_NO_THROW(db.execDirect(QStringLiteral("create table if not exists tstErro (cod integer primary key)")));
    // Still one row: the failed insert added nothing, and the connection keeps answering after
    // both errors.
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from tstErro")).toInt(), 1);
}

} // namespace
