/*
 * Checks that a DateEdit stays blank until a date is set or typed, that setDate and date() agree,
 * and that typed digits become a date. Text that makes no date throws a ConversionError rather
 * than giving a null date.
 */
#include "support/Keyboard.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vetra::ui;

namespace {

TEST(DateEditTest, BlankUntilADigitIsTyped)
{
    DateEdit edit;
    EXPECT_TRUE(edit.isBlank());
    EXPECT_TRUE(edit.date().isNull());
    EXPECT_EQ(edit.displayText(), QStringLiteral("__/__/____"));

    edit.setDate(QDate(2024, 2, 29));
    EXPECT_FALSE(edit.isBlank());
    EXPECT_EQ(edit.text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(edit.date(), QDate(2024, 2, 29));

    // Setting a null date clears the edit back to blank.
    edit.setDate(QDate());
    EXPECT_TRUE(edit.isBlank());
    EXPECT_TRUE(edit.date().isNull());
}

struct Typed
{
    const char *keys;
    QDate date;   // null: the text is not a date
    const char *error;
};

TEST(DateEditTest, TypedDates)
{
    // These cases fix where two-digit years split: "010249" gives 2049, while "010250" gives 1950.
    const Typed cases[] = {
        {"01022025", QDate(2025, 2, 1), nullptr},
        {"010225", QDate(2025, 2, 1), nullptr},
        {"010249", QDate(2049, 2, 1), nullptr},
        {"010250", QDate(1950, 2, 1), nullptr},
        {"311299", QDate(1999, 12, 31), nullptr},
        {"310220", {}, "'31/02/20' não é uma data válida"},
        {"1205", {}, "'12/05/' não é uma data válida"},
        {"1205202", {}, "'12/05/202' não é uma data válida"},
    };
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.keys);
        DateEdit edit;
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        // Typing starts at the mask's first slot, so the digits fill day, then month, then year.
        edit.setCursorPosition(0);
        vetra::test::type(&edit, c.keys);
        EXPECT_FALSE(edit.isBlank());
        if (c.date.isValid()) {
            EXPECT_EQ(edit.date(), c.date);
            continue;
        }
        // The error quotes the text as it stands, so short years show only the digits typed, as in
        // '12/05/202'.
        try {
            edit.date();
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
            // The refusal names the edit, so the error box sends the focus back to it.
            EXPECT_EQ(e.field(), &edit);
        }
    }
}

} // namespace
