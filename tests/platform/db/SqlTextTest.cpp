// Pure text handling: named parameters, the LIKE matcher, schema file splitting and type mapping,
// dates read from SQLite's ISO text.

#include "platform/db/FieldValue.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/SqliteFunctions.h"

#include <gtest/gtest.h>

using namespace vetra::db;

namespace {

// A statement with named markers, the text expected once each marker becomes "?", and the marker
// names in order of appearance, with repeats kept.
struct ParamCase
{
    const char *sql;
    const char *positional;
    QStringList names;
};

// Lets gtest name a failing case by its SQL text.
void PrintTo(const ParamCase &c, std::ostream *os)
{
    *os << c.sql;
}

class DbSqlStatement : public ::testing::TestWithParam<ParamCase>
{
};

// The cases check that only real markers are rewritten. Colons inside single-quoted literals
// (doubled quotes included), double-quoted identifiers, "::" casts and a colon followed by a space
// stay as they are. Names keep their case and may begin with an underscore.
TEST_P(DbSqlStatement, RewritesNamedMarkersOnly)
{
    const ParamCase &c = GetParam();
    const SqlStatement st(QString::fromUtf8(c.sql));
    EXPECT_EQ(st.positionalText(), QString::fromUtf8(c.positional));
    // A name used twice yields two entries, one for each "?" it became.
    EXPECT_EQ(st.occurrences(), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DbSqlStatement,
    ::testing::Values(
        ParamCase{"select * from t where a = :a and b = :B", "select * from t where a = ? and b = ?", {"a", "B"}},
        ParamCase{"insert into t values (:n, :n)", "insert into t values (?, ?)", {"n", "n"}},
        ParamCase{"select ':x' || :y from t", "select ':x' || ? from t", {"y"}},
        ParamCase{"select 'it''s :x' , :y", "select 'it''s :x' , ?", {"y"}},
        ParamCase{"select \"col:x\" from t where c = :c", "select \"col:x\" from t where c = ?", {"c"}},
        ParamCase{"select :p::integer, '2000-01-01'::date", "select ?::integer, '2000-01-01'::date", {"p"}},
        ParamCase{"select 1 -- :nao\nfrom t where a = :a", "select 1 \nfrom t where a = ?", {"a"}},
        ParamCase{"select /* :nao */ :sim", "select   ?", {"sim"}},
        ParamCase{"select a : b, :_x1", "select a : b, ?", {"_x1"}},
        ParamCase{"update t set n = :nome where cod = :OLD_cod", "update t set n = ? where cod = ?", {"nome", "OLD_cod"}}));

// What may run again after a lost connection: reads only, judged outside quotes and comments.
TEST(DbSqlStatement, TellsReadsFromWhatWritesCallsOrLocks)
{
    // isReadOnly on an otherwise unbound statement built from the UTF-8 text.
    const auto reads = [](const char *sql) { return SqlStatement(QString::fromUtf8(sql)).isReadOnly(); };
    EXPECT_TRUE(reads("select * from t where a = :a"));
    EXPECT_TRUE(reads("  SELECT count(*) FROM t"));
    EXPECT_TRUE(reads("with x as (select 1 as n) select n from x"));
    EXPECT_TRUE(reads("(select 1) union (select 2)"));
    EXPECT_TRUE(reads("select 'insert into t' as texto, \"update\" from t"));
    EXPECT_TRUE(reads("select 1 -- delete from t\n from t"));
    EXPECT_TRUE(reads("select /* update t */ getdate()"));
    EXPECT_TRUE(reads("values (1), (2)"));
    // Write words count only as whole words, so "updated_at" and "into_x" do not make the
    // statement a write.
    EXPECT_TRUE(reads("select updated_at, into_x from t")); // words that only begin like one

    // Empty text is not taken as a read.
    EXPECT_FALSE(reads(""));
    EXPECT_FALSE(reads("insert into t values (:n)"));
    EXPECT_FALSE(reads("update t set n = 1"));
    EXPECT_FALSE(reads("delete from t"));
    // A WITH that deletes, SELECT INTO, FOR UPDATE, functions with side effects such as nextval
    // and set_config, and a second statement after ";" all make the text a non-read, even though
    // it begins with a read keyword.
    EXPECT_FALSE(reads("with gone as (delete from t returning *) select * from gone"));
    EXPECT_FALSE(reads("select * into copia from t"));
    EXPECT_FALSE(reads("select * from t for update"));
    EXPECT_FALSE(reads("select nextval('seq')"));
    EXPECT_FALSE(reads("select set_config('application_name', :name, false)"));
    EXPECT_FALSE(reads("select 1; delete from t"));
    EXPECT_FALSE(reads("create table t (n integer)"));
    EXPECT_FALSE(reads("lock table t"));
    EXPECT_FALSE(reads("BEGIN"));
    EXPECT_FALSE(reads("SET DateStyle TO ISO"));
}

// escape 0 means the pattern has no escape character.
struct LikeCase
{
    const char *text;
    const char *pattern;
    char32_t escape;
    bool match;
};

void PrintTo(const LikeCase &c, std::ostream *os)
{
    *os << c.text << " LIKE " << c.pattern;
}

class DbSqlLike : public ::testing::TestWithParam<LikeCase>
{
};

// Letters match across case (Ã against ã), but an accented letter never matches its plain form.
// "_" takes exactly one character, accented ones included, and "%" takes any run, including an
// empty one.
TEST_P(DbSqlLike, CaseBlindAccentsSignificant)
{
    const LikeCase &c = GetParam();
    // The pattern comes first, then the text, then the escape character.
    EXPECT_EQ(sqlLikeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), c.escape), c.match)
        << c.text << " LIKE " << c.pattern;
}

// "%iss%ppi" matches "mississippi" because a "%" may skip over earlier "iss" runs. "%xyzw" matches
// "xyzxyzw" only once the first "xyz" is passed over. "%!%" with "!" as escape needs a literal "%"
// at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbSqlLike,
    ::testing::Values(LikeCase{"JOÃO", "joão", 0, true}, LikeCase{"JOÃO DA SILVA", "joão%", 0, true},
                      LikeCase{"João", "Joao", 0, false}, LikeCase{"Joao", "JOÃO", 0, false},
                      LikeCase{"ÇÉU", "çéu", 0, true}, LikeCase{"abc", "a_c", 0, true},
                      LikeCase{"ãbc", "_bc", 0, true}, LikeCase{"abc", "a_", 0, false},
                      LikeCase{"abc", "%", 0, true}, LikeCase{"", "%", 0, true}, LikeCase{"", "_", 0, false},
                      LikeCase{"a%c", "a\\%c", U'\\', true}, LikeCase{"abc", "a\\%c", U'\\', false},
                      LikeCase{"a_c", "a!_c", U'!', true}, LikeCase{"abc", "a!_c", U'!', false},
                      LikeCase{"xyzxyzw", "%xyzw", 0, true}, LikeCase{"mississippi", "%iss%ppi", 0, true},
                      LikeCase{"mississippi", "%iss%ppx", 0, false}, LikeCase{"100%", "%!%", U'!', true},
                      LikeCase{"100", "%!%", U'!', false}));

// An invalid expected QDate or QDateTime means the text must be rejected for that type.
struct IsoCase
{
    const char *text;
    QDate date;
    QDateTime dateTime;
};

void PrintTo(const IsoCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class DbIsoText : public ::testing::TestWithParam<IsoCase>
{
};

// The same answer from a QString and from UTF-8 bytes (the row cache's form of SQLite text).
TEST_P(DbIsoText, ReadsDatesAndDateTimes)
{
    // Each text goes through both the QString readers and the UTF-8 readers, and both must give
    // the same result.
    const IsoCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(FieldValue::toDate(text), c.date);
    EXPECT_EQ(FieldValue::dateFromUtf8(QUtf8StringView(c.text)), c.date);
    EXPECT_EQ(FieldValue::toDateTime(text), c.dateTime);
    EXPECT_EQ(FieldValue::dateTimeFromUtf8(QUtf8StringView(c.text)), c.dateTime);
}

// A leap day, so the cases also check that the calendar is applied: "2023-02-29" must fail.
const QDate kLeapDay(2024, 2, 29);

// Date-only text gives midnight, and surrounding spaces are ignored. A "+00" offset yields the
// same clock time as without it. Trailing junk, "24:00:00" or minute 60 reject the date-time but
// still give the date. Single-digit parts, the compact form and day/month/year are rejected for
// both.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbIsoText,
    ::testing::Values(
        IsoCase{"2024-02-29", kLeapDay, QDateTime(kLeapDay, QTime(0, 0))},
        IsoCase{"2024-02-29 13:45:07", kLeapDay, QDateTime(kLeapDay, QTime(13, 45, 7))},
        IsoCase{"2024-02-29T13:45:07", kLeapDay, QDateTime(kLeapDay, QTime(13, 45, 7))},
        IsoCase{"2024-02-29 13:45:07.640", kLeapDay, QDateTime(kLeapDay, QTime(13, 45, 7, 640))},
        IsoCase{"2024-02-29 13:45:07+00", kLeapDay, QDateTime(kLeapDay, QTime(13, 45, 7))},
        IsoCase{" 2024-02-29 ", kLeapDay, QDateTime(kLeapDay, QTime(0, 0))},
        IsoCase{"2024-02-29xyz", kLeapDay, QDateTime()},
        IsoCase{"2024-02-29 24:00:00", kLeapDay, QDateTime()},
        IsoCase{"2024-02-29 13:60:00", kLeapDay, QDateTime()},
        IsoCase{"2023-02-29", QDate(), QDateTime()},
        IsoCase{"2024-13-01 00:00:00", QDate(), QDateTime()},
        IsoCase{"2024-2-9", QDate(), QDateTime()},
        IsoCase{"20240229", QDate(), QDateTime()},
        IsoCase{"29/02/2024", QDate(), QDateTime()},
        IsoCase{"", QDate(), QDateTime()},
        IsoCase{"abc", QDate(), QDateTime()}));

// A statement ends only at a ";" that closes a line, so "a;b" inside a literal stays whole.
// Comment lines go even when they hold semicolons, and blank lines are dropped. The last statement
// is kept without a ";".
TEST(DbSchemaText, SplitsOnSemicolonAtLineEndAndDropsCommentLines)
{
    const QString text = QStringLiteral("-- heading; with a semicolon;\n"
                                        "CREATE TABLE a (\n  x INTEGER,\n  y VARCHAR(10)\n);\n"
                                        "\n"
                                        "INSERT INTO a VALUES (1, 'a;b');\n"
                                        "INSERT INTO a VALUES (2, 'c')");
    const QStringList s = SchemaLoader::splitStatements(text);
    ASSERT_EQ(s.size(), 3);
    // Lines keep their breaks but lose their leading indentation: "  x INTEGER" becomes "x
    // INTEGER".
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE a (\nx INTEGER,\ny VARCHAR(10)\n)"));
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO a VALUES (1, 'a;b')"));
    EXPECT_EQ(s[2], QStringLiteral("INSERT INTO a VALUES (2, 'c')"));
}

// On Postgres, DateTime is matched regardless of case and BLOB is mapped, both only as whole words
// outside quotes. DATETIMEX and the literal are untouched. For SQLite, the text comes back
// unchanged.
TEST(DbSchemaText, MapsTypeWordsOnPostgresOnlyOutsideLiterals)
{
    const QString sql = QStringLiteral("CREATE TABLE t (a DateTime, b BLOB, c DATETIMEX, d VARCHAR(9) DEFAULT 'DATETIME''s BLOB')");
    EXPECT_EQ(SchemaLoader::mapTypes(sql, Engine::Postgres),
              QStringLiteral("CREATE TABLE t (a TIMESTAMP, b BYTEA, c DATETIMEX, d VARCHAR(9) DEFAULT 'DATETIME''s BLOB')"));
    EXPECT_EQ(SchemaLoader::mapTypes(sql, Engine::Sqlite), sql);
}

} // namespace
