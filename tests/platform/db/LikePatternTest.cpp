// Typed text escaped for LIKE: the text table, and the rows it finds on both engines.

#include "platform/db/LikePattern.h"
#include "platform/db/Query.h"
#include "ScratchTable.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vetra::db;

namespace {

// Pairs typed text with the pattern escapeLike should return, both as UTF-8 literals.
struct EscapeCase
{
    const char *text;
    const char *escaped;
};

void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class DbEscapeLike : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(DbEscapeLike, PutsTheEscapeBeforeEachWildcardAndEscape)
{
    EXPECT_EQ(escapeLike(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().escaped));
}

// Only %, _ and the backslash itself get a backslash put before them; other glob-like characters
// such as *, ? and [ and accented letters pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbEscapeLike,
    ::testing::Values(EscapeCase{"", ""}, EscapeCase{"RUA DAS FLORES", "RUA DAS FLORES"},
                      EscapeCase{"50%", "50\\%"}, EscapeCase{"a_b", "a\\_b"}, EscapeCase{"c:\\d", "c:\\\\d"},
                      EscapeCase{"%_\\", "\\%\\_\\\\"}, EscapeCase{" São João ", " São João "},
                      EscapeCase{"*?[", "*?["}));

class DbLikePattern : public vetra::test::DbTest
{
};

// Each typed text finds only the names that contain it literally, with the ESCAPE clause as
// documented, on both engines.
TEST_P(DbLikePattern, EscapedTextMatchesOnlyItself)
{
    vetra::test::createVacina(db());
    // Each name with a wildcard has a neighbour that the unescaped pattern would also match:
    // unescaped, "0%" becomes "%0%%" and also finds "500 OFF", and "a_" finds "AXB".
    const QStringList names{QStringLiteral("50% OFF"), QStringLiteral("500 OFF"), QStringLiteral("A_B"),
                            QStringLiteral("AXB"), QStringLiteral("C:\\D"), QStringLiteral("C:D")};
    for (int i = 0; i < names.size(); ++i)
        vetra::test::insertVacina(db(), i + 1, names.at(i));

    const struct
    {
        QString typed;
        QStringList found;
    } cases[] = {
        {QStringLiteral("0%"), {QStringLiteral("50% OFF")}},
        {QStringLiteral("a_"), {QStringLiteral("A_B")}},
        {QStringLiteral(":\\"), {QStringLiteral("C:\\D")}},
        {QStringLiteral("off"), {QStringLiteral("50% OFF"), QStringLiteral("500 OFF")}},
    };
    for (const auto &c : cases) {
        Query q(db());
        // UPPER on both sides makes "off" find both OFF names, and the C++ "\\" yields ESCAPE '\'
        // in SQL, the character escapeLike inserts.
        q.setSql(QStringLiteral("select Nome from tstVacina where UPPER(Nome) like UPPER(:p) ESCAPE '\\' order by CodVacina"));
        // The text is escaped before the two % are added, so only these outer % stay wildcards.
        q.bind(QStringLiteral("p"), QLatin1Char('%') + escapeLike(c.typed) + QLatin1Char('%'));
        q.open();
        QStringList found;
        for (q.first(); !q.eof(); q.next())
            found << q.field(QStringLiteral("Nome")).asString();
        EXPECT_EQ(found, c.found) << c.typed.toStdString();
    }
}

// Runs the same expectations on each engine allEngines yields.
INSTANTIATE_TEST_SUITE_P(Engines, DbLikePattern, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
