// The condition a search builds, for what its members do not all show: a field compared over
// several columns, and a field without a column that lists every row.

#include "framework/SearchCondition.h"

#include <gtest/gtest.h>

using vetra::framework::SearchCondition;
using vetra::framework::SearchField;
using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;

namespace {

// Builds each condition through add() alone and checks the SQL text and bound values that text()
// and params() then hand out.
TEST(SearchConditionColumns, AnyOfSeveralColumnsEachWithItsOwnValue)
{
    SearchCondition codes;
    // The braced field gives caption, first column, kind, no match of its own, then the further
    // columns; all three columns are compared against the one typed "12".
    ASSERT_TRUE(codes.add({QStringLiteral("Cód."), QStringLiteral("a.c1"), SearchKind::Number, std::nullopt,
                           {QStringLiteral("a.c2"), QStringLiteral("a.c3")}},
                          SearchMatch::Whole, QStringLiteral("12")));
    // Each column gets its own numbered parameter, counted from 1, and the comparisons are joined
    // by "or" inside one pair of brackets, so the condition adds to others as a single term.
    EXPECT_EQ(codes.text(), QStringLiteral("(a.c1 = :pBusca1 or a.c2 = :pBusca2 or a.c3 = :pBusca3)"));
    // A Number field binds the typed text as an integer, and the last column's parameter holds it
    // just as the first does.
    EXPECT_EQ(codes.params().value(QStringLiteral("pBusca3")).toLongLong(), 12);

    SearchCondition names;
    // A Text field with one further column, matched AnyPart against a typed "5%".
    ASSERT_TRUE(names.add({QStringLiteral("Nome"), QStringLiteral("c.n"), SearchKind::Text, std::nullopt, {QStringLiteral("d.n")}},
                          SearchMatch::AnyPart, QStringLiteral("5%")));
    // Both sides are upper-cased, so the match ignores case, and the backslash is declared as the
    // LIKE escape character.
    EXPECT_EQ(names.text(), QStringLiteral("(UPPER(c.n) LIKE UPPER(:pBusca1) ESCAPE '\\' or UPPER(d.n) LIKE UPPER(:pBusca2) "
                                           "ESCAPE '\\')"));
    // The typed "%" is escaped as "\%" so it stands for itself, and the text is wrapped in "%" on
    // both sides for AnyPart: "5%" becomes "%5\%%".
    EXPECT_EQ(names.params().value(QStringLiteral("pBusca2")).toString(), QStringLiteral("%5\\%%"));
}

TEST(SearchConditionColumns, RefusedNumberAddsNothingAndNoColumnAddsNoCondition)
{
    SearchCondition condition;
    // "1a" is not a whole number, so add() refuses it for a Number field and returns false.
    EXPECT_FALSE(condition.add({QStringLiteral("Cód."), QStringLiteral("a.c1"), SearchKind::Number, std::nullopt,
                                {QStringLiteral("a.c2")}},
                               SearchMatch::Whole, QStringLiteral("1a")));
    // A refused add leaves neither a condition nor a parameter behind.
    EXPECT_TRUE(condition.isEmpty());
    EXPECT_TRUE(condition.params().isEmpty());
    // A field with no column is accepted even with text a Number field would refuse, yet it adds
    // no condition.
    EXPECT_TRUE(condition.add({QString(), QString(), SearchKind::Number}, SearchMatch::Whole, QStringLiteral("abc")));
    EXPECT_TRUE(condition.isEmpty());
    // The single-column forms are as before.
    ASSERT_TRUE(condition.add({QStringLiteral("Cód."), QStringLiteral("x.cod"), SearchKind::Number}, SearchMatch::Whole,
                              QStringLiteral("7")));
    // Only the prefix is checked, so the parameter's number is left open.
    EXPECT_TRUE(condition.text().startsWith(QStringLiteral("x.cod = :pBusca")));
}

} // namespace
