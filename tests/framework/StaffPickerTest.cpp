// The staff picker of the searches: which keys empty the other field for each way of counting
// typing, and what leaving the code does with the member found, nobody, a code that is not a
// number and a failed look-up. The look-ups over the staff table and "..." are tried through the
// searches that use it.

#include "framework/StaffPicker.h"
#include "platform/db/DbError.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using vetra::framework::StaffPicker;
using vetra::framework::StaffPickerDecl;

namespace {

// Each search's own count of typing.
const std::pair<int, int> canineTyping{Qt::Key_Period, Qt::Key_Z};
// Each pair is the key range that counts as typing. Space lies below Key_Period, so it empties the
// other field only under this range, which starts at Space.
const std::pair<int, int> sprayingTyping{Qt::Key_Space, Qt::Key_ydiaeresis};

// A key case: the typing range handed to the picker, the key pressed, and whether the other field
// should end up empty.
struct KeyCase
{
    std::pair<int, int> typing;
    Qt::Key key;
    bool clears;
};

class StaffPickerKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(StaffPickerKeys, TypingInOneFieldEmptiesTheOther)
{
    const KeyCase c = GetParam();
    QWidget screen;
    // codeAccepts ".*" lets the code field take any key, so only the typing range decides whether
    // the other field is emptied.
    StaffPicker picker(&screen, {.tag = 1, .codeAccepts = QStringLiteral(".*"), .typingKeys = c.typing,
                                 .nameOf = [](int) { return QString(); }});
    screen.show();
    // The screen must be exposed before focus and key presses reach the fields.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // Both directions are tried: typing in the code against the name, then in the name against the
    // code. The other field is first set to "12", so an empty field shows it was cleared.
    for (auto [typed, other] : {std::pair{picker.code(), picker.name()}, std::pair{picker.name(), picker.code()}}) {
        other->setText(QStringLiteral("12"));
        typed->setFocus();
        vetra::test::press(typed, c.key);
        // On failure, the report names the field typed into and the key.
        EXPECT_EQ(other->text().isEmpty(), c.clears) << typed->objectName().toStdString() << " key " << c.key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StaffPickerKeys,
    ::testing::Values(KeyCase{canineTyping, Qt::Key_A, true}, KeyCase{canineTyping, Qt::Key_5, true},
                      KeyCase{canineTyping, Qt::Key_Backspace, true}, KeyCase{canineTyping, Qt::Key_Delete, true},
                      KeyCase{canineTyping, Qt::Key_Space, false}, KeyCase{canineTyping, Qt::Key_Return, false},
                      KeyCase{canineTyping, Qt::Key_Left, false}, KeyCase{sprayingTyping, Qt::Key_Space, true},
                      KeyCase{sprayingTyping, Qt::Key_A, true}, KeyCase{sprayingTyping, Qt::Key_Backspace, true},
                      KeyCase{sprayingTyping, Qt::Key_Return, false}, KeyCase{sprayingTyping, Qt::Key_Tab, false}));

// A leave case: the code typed, whether a code that is not a number is skipped, the not-found
// message, and what the look-up and the name end up as.
struct LeaveCase
{
    const char *what;
    QString code;
    bool numbersOnly;
    QString notFound;
    // What the look-up was asked for (-1: not asked), and what it answers.
    int asked;
    QString found;
    QString name;
    // The messages the picker showed, in order; empty when it stayed silent.
    QStringList told;
};

class StaffPickerLeave : public ::testing::TestWithParam<LeaveCase>
{
};

TEST_P(StaffPickerLeave, LeavingTheCodeNamesItsMember)
{
    const LeaveCase c = GetParam();
    vetra::test::MessageRecorder recorder;
    QWidget screen;
    // Stays -1 unless nameOf is called. nameOf records the code it was asked for and answers
    // c.found.
    int asked = -1;
    StaffPicker picker(&screen, {.tag = 2,
                                 .codeAccepts = QStringLiteral(".*"),
                                 .nameOf = [&](int code) {
                                     asked = code;
                                     return c.found;
                                 },
                                 .numbersOnly = c.numbersOnly,
                                 .notFound = c.notFound});
    // The name starts as "ANTES", so a name still "ANTES" afterwards shows the picker wrote
    // nothing.
    picker.name()->setText(QStringLiteral("ANTES"));
    picker.code()->setText(c.code);
    // codeLeft() is called directly, so no focus or keys are involved.
    picker.codeLeft();
    EXPECT_EQ(asked, c.asked) << c.what;
    EXPECT_EQ(picker.name()->text(), c.name) << c.what;
    EXPECT_EQ(recorder.texts(), c.told) << c.what;
}

const QString notFound = QStringLiteral("Código não localizado!");

// The cases trace as follows. " 12 " is trimmed and asked as 12. "1 2" is asked as 0 and told not
// found unless numbersOnly is set, which instead skips the look-up for "1.2". A blank code never
// asks, even though the look-up would answer "ANA". With numbersOnly and no notFound text, a miss
// is silent.
INSTANTIATE_TEST_SUITE_P(
    Codes, StaffPickerLeave,
    ::testing::Values(
        LeaveCase{"found", QStringLiteral(" 12 "), false, notFound, 12, QStringLiteral("ANA"), QStringLiteral("ANA"), {}},
        LeaveCase{"nobody, told", QStringLiteral("12"), false, notFound, 12, {}, QStringLiteral("ANTES"), {notFound}},
        LeaveCase{"nobody, silent", QStringLiteral("12"), true, {}, 12, {}, QStringLiteral("ANTES"), {}},
        LeaveCase{"empty code", QStringLiteral("  "), false, notFound, -1, QStringLiteral("ANA"), QStringLiteral("ANTES"), {}},
        LeaveCase{"not a number, as 0", QStringLiteral("1 2"), false, notFound, 0, {}, QStringLiteral("ANTES"), {notFound}},
        LeaveCase{"not a number, skipped", QStringLiteral("1.2"), true, {}, -1, QStringLiteral("ANA"),
                  QStringLiteral("ANTES"), {}}));

TEST(StaffPickerTest, AFailedLookUpIsShownAndLeavesTheName)
{
    vetra::test::MessageRecorder recorder;
    QWidget screen;
    // The look-up throws, and its what() text is the one message shown; the name keeps "ANTES".
    StaffPicker picker(&screen, {.tag = 1, .codeAccepts = QStringLiteral(".*"), .nameOf = [](int) -> QString {
                                     throw std::runtime_error("sem conexão");
                                 }, .notFound = notFound});
    picker.name()->setText(QStringLiteral("ANTES"));
    picker.code()->setText(QStringLiteral("7"));
    picker.codeLeft();
    EXPECT_EQ(picker.name()->text(), QStringLiteral("ANTES"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("sem conexão")});
}

// A look-up that lost its server, met as the code is left with Tab: the lost-server box once,
// the focus back in the code with its text selected for a retype, the name left as it was.
TEST(StaffPickerTest, ALookUpThatLostItsServerKeepsTheFocusInTheCode)
{
    vetra::test::MessageRecorder recorder;
    QWidget screen;
    bool lost = true;
    // lost is captured by reference, so the same picker first meets the lost server and then gets
    // an answer.
    StaffPicker picker(&screen, {.tag = 1, .codeAccepts = QStringLiteral(".*"), .nameOf = [&lost](int) -> QString {
                                     if (lost)
                                         throw vetra::db::DbError::connectionLost(QStringLiteral("Vetra_ZPDR"),
                                                                                  QStringLiteral("servidor"), {}, {}, {});
                                     return QStringLiteral("ANA");
                                 }, .notFound = notFound});
    screen.show();
    // The window must be active for the real Tab presses below to move the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    picker.code()->setFocus();
    vetra::test::type(picker.code(), QStringLiteral("7"));
    // Set after typing, because typing in the code empties the name.
    picker.name()->setText(QStringLiteral("ANTES"));
    vetra::test::press(Qt::Key_Tab);
    EXPECT_EQ(recorder.texts(), QStringList{vetra::db::DbError::connectionLostText(QStringLiteral("servidor"))});
    EXPECT_EQ(QApplication::focusWidget(), picker.code());
    EXPECT_EQ(picker.code()->selectedText(), QStringLiteral("7"));
    EXPECT_EQ(picker.name()->text(), QStringLiteral("ANTES"));

    // Once the server answers, the code typed again at once names its member.
    lost = false;
    // Typed with no widget given, so it goes to the focused code field, where "7" is still
    // selected and gets replaced; hence the code reads "8".
    vetra::test::type(QStringLiteral("8"));
    picker.name()->setText(QStringLiteral("ANTES"));
    vetra::test::press(Qt::Key_Tab);
    EXPECT_EQ(picker.code()->text(), QStringLiteral("8"));
    EXPECT_EQ(picker.name()->text(), QStringLiteral("ANA"));
    // Still only the lost-server message: the retry adds none.
    EXPECT_EQ(recorder.texts().size(), 1);
}

TEST(StaffPickerTest, TheFieldsAreNamedAndTheCodeTakesOnlyWhatItAccepts)
{
    QWidget screen;
    // codeAccepts "[0-9]*" drops non-digits as they are typed, so "4a2" becomes "42".
    // upperCaseName turns "ana" into "ANA".
    StaffPicker picker(&screen, {.tag = 1, .codeAccepts = QStringLiteral("[0-9]*"), .upperCaseName = true,
                                 .nameOf = [](int) { return QString(); }});
    // The object names are checked as exact strings, so renaming a field fails here.
    EXPECT_EQ(picker.code()->objectName(), QStringLiteral("mkeCodUsuario"));
    EXPECT_EQ(picker.name()->objectName(), QStringLiteral("edtNomeUsuario"));
    EXPECT_EQ(picker.button()->objectName(), QStringLiteral("BitBtn3"));
    EXPECT_EQ(picker.button()->text(), QStringLiteral("..."));
    EXPECT_FALSE(picker.button()->autoDefault());
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    picker.code()->setFocus();
    vetra::test::type(picker.code(), QStringLiteral("4a2"));
    EXPECT_EQ(picker.code()->text(), QStringLiteral("42"));
    picker.name()->setFocus();
    vetra::test::type(picker.name(), QStringLiteral("ana"));
    EXPECT_EQ(picker.name()->text(), QStringLiteral("ANA"));
}

} // namespace
