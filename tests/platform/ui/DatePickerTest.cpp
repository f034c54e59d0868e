#include "support/AccessibleEventLog.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"

#include <QAccessible>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::test::AccessibleEventLog;

namespace {

// A field before the picker, the picker under its label, and a field after it.
class PickerForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QFormLayout(&form);
        before = new QLineEdit(&form);
        picker = new DatePicker(QDate(2026, 3, 10), &form);
        picker->setObjectName(QStringLiteral("dtpData"));
        after = new QLineEdit(&form);
        layout->addRow(QStringLiteral("Antes:"), before);
        layout->addRow(QStringLiteral("Data &validade:"), picker);
        layout->addRow(QStringLiteral("Depois:"), after);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
    }
    // Comes into the picker from the field before it, as a user does.
    void tabIn()
    {
        before->setFocus();
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), picker);
    }

    QWidget form;
    QLineEdit *before = nullptr;
    DatePicker *picker = nullptr;
    QLineEdit *after = nullptr;
};

TEST_F(PickerForm, IsTheProgramsDatePickerWithACalendar)
{
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(picker->calendarPopup());
    EXPECT_EQ(picker->text(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(DatePicker().date(), QDate(2000, 1, 1));
}

TEST_F(PickerForm, TabAndShiftTabLeaveThePickerAtOnce)
{
    tabIn();
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), picker);
    // Coming back, the day is selected too, ready for a date typed whole.
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);

    // From any section.
    tabIn();
    key(Qt::Key_Right);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    after->setFocus();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Right);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(picker->date(), QDate(2026, 3, 10));
}

TEST_F(PickerForm, ArrowsMoveBetweenAndChangeTheSectionsWithoutLeaving)
{
    tabIn();
    key(Qt::Key_Left);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
    key(Qt::Key_Right);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::MonthSection);
    key(Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(2026, 4, 10));
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::YearSection);
    key(Qt::Key_Down);
    EXPECT_EQ(picker->date(), QDate(2025, 4, 10));
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::MonthSection);
    EXPECT_EQ(QApplication::focusWidget(), picker);
}

TEST_F(PickerForm, TypedDigitsFillTheDateSectionBySection)
{
    struct Case
    {
        QDate from;
        const char *keys;
        QDate date;
    };
    const QDate march(2026, 3, 10);
    const Case cases[] = {
        {march, "15122026", QDate(2026, 12, 15)},
        {march, "15/12/2026", QDate(2026, 12, 15)},
        {march, "01012000", QDate(2000, 1, 1)},
        {march, "31012027", QDate(2027, 1, 31)},
        {march, "31122026", QDate(2026, 12, 31)},
        // Days the date shown has no room for on the way.
        {march, "29022024", QDate(2024, 2, 29)},
        {QDate(2026, 4, 10), "31122026", QDate(2026, 12, 31)},
        {QDate(2026, 2, 10), "30012026", QDate(2026, 1, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        picker->setDate(c.from);
        tabIn();
        QSignalSpy changed(picker, &QDateEdit::dateChanged);
        QTest::keyClicks(picker, c.keys);
        EXPECT_EQ(picker->date(), c.date);
        EXPECT_EQ(QApplication::focusWidget(), picker);
        EXPECT_FALSE(changed.isEmpty());
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(picker->date(), c.date);
    }
}

TEST_F(PickerForm, AssistiveToolsReadTheDateAsItsText)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picker);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Data validade:"));
    EXPECT_EQ(face->valueInterface(), nullptr); // Qt's date box reads 0 there
    ASSERT_NE(face->textInterface(), nullptr);

    tabIn();
    EXPECT_TRUE(face->state().focused);
    EXPECT_TRUE(face->state().editable);
    AccessibleEventLog events;
    QTest::keyClicks(picker, "15122026");
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("15/12/2026"));
    QAccessibleTextInterface *text = face->textInterface();
    EXPECT_EQ(text->characterCount(), 10);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("15/12/2026"));
    // What changed is told of the picker itself, whose interface reads it.
    EXPECT_GT(events.take(picker, QAccessible::TextInserted), 0);
    key(Qt::Key_Up);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("15/12/2027"));
    EXPECT_GT(events.take(picker, QAccessible::TextUpdated), 0);

    // The section selected is the text selected.
    key(Qt::Key_Left);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), QStringLiteral("12"));

    picker->setReadOnly(true);
    EXPECT_TRUE(face->state().readOnly);
    EXPECT_FALSE(face->state().editable);

    // A screen that shows no date at the minimum gives a blank special value text: it reads empty.
    picker->setMinimumDate(QDate(1900, 1, 1));
    picker->setSpecialValueText(QStringLiteral(" "));
    picker->setDate(QDate(1900, 1, 1));
    EXPECT_EQ(face->text(QAccessible::Value), QString());
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->text(0, 10), QString());
}

// The time picker shares the date picker's keys: one Tab stop, its digits typed in a row.
TEST(TimePickerTest, IsOneTabStopTypedAsItsDigitsAndReadAsItsText)
{
    QWidget form;
    auto *layout = new QFormLayout(&form);
    auto *before = new QLineEdit(&form);
    auto *picker = new TimePicker(QTime(9, 5, 0), &form);
    auto *after = new QLineEdit(&form);
    layout->addRow(QStringLiteral("Data:"), before);
    layout->addRow(QStringLiteral("Hora:"), picker);
    layout->addRow(QStringLiteral("Depois:"), after);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(picker->text(), QStringLiteral("09:05:00"));

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::HourSection);
    QTest::keyClicks(picker, "143005");
    EXPECT_EQ(picker->time(), QTime(14, 30, 5));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Value), QStringLiteral("14:30:05"));
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::HourSection);
    QTest::keyClick(picker, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST(DateEditAccessibleTest, ABlankMaskedEditReadsEmpty)
{
    QWidget form;
    auto *layout = new QFormLayout(&form);
    auto *edit = new DateEdit(&form);
    layout->addRow(QStringLiteral("Data de &nascimento:"), edit);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->textInterface(), nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Data de nascimento:"));
    EXPECT_EQ(face->text(QAccessible::Value), QString());
    EXPECT_EQ(face->textInterface()->characterCount(), 0);
    EXPECT_EQ(face->textInterface()->text(0, 10), QString());

    edit->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("29/02/2024"));
    EXPECT_EQ(face->textInterface()->text(0, 10), QStringLiteral("29/02/2024"));
    // What a tool types goes in as a user's typing would.
    face->editableTextInterface()->replaceText(0, 10, QStringLiteral("01/03/2025"));
    EXPECT_EQ(edit->date(), QDate(2025, 3, 1));
    edit->setDate(QDate());
    EXPECT_EQ(face->text(QAccessible::Value), QString());
}

} // namespace
