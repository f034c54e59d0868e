#include "support/AccessibleEventLog.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"

#include "platform/ui/Beep.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ServerWaitIndicator.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::test::AccessibleEventLog;

namespace {

// Counts the beeps sounded while it lives; atEach runs at every beep, to see what the user sees then.
class Beeps
{
public:
    explicit Beeps(std::function<void()> atEach = {})
        : m_previous(setBeep([this, atEach] {
            ++m_count;
            if (atEach)
                atEach();
        }))
    {
    }
    ~Beeps() { setBeep(m_previous); }
    Beeps(const Beeps &) = delete;
    Beeps &operator=(const Beeps &) = delete;

    int count() const { return m_count; }

private:
    int m_count = 0;
    std::function<void()> m_previous;
};

QLineEdit *editOf(QAbstractSpinBox *picker)
{
    return picker->findChild<QLineEdit *>();
}

// Clicks the character at offset of a picker, where assistive tools say it is drawn.
void clickCharacter(QAbstractSpinBox *picker, int offset)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(picker)->textInterface();
    const QRect at = text->characterRect(offset);
    ASSERT_FALSE(at.isEmpty());
    QLineEdit *edit = editOf(picker);
    vetra::test::click(edit, edit->mapFromGlobal(at.center()));
}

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
        vetra::test::press(k, modifiers);
    }
    // Comes into the picker from the field before it, as a user does.
    void tabIn()
    {
        before->setFocus();
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), picker);
    }

    // An entry refused as the user goes elsewhere is told.
    vetra::test::MessageRecorder recorder;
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
        vetra::test::type(picker, c.keys);
        EXPECT_EQ(picker->date(), c.date);
        EXPECT_EQ(QApplication::focusWidget(), picker);
        EXPECT_FALSE(changed.isEmpty());
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(picker->date(), c.date);
    }
}

// Digits that make no real date leave the value the picker had, whatever it showed, and the user
// hears it: at every beep the picker still shows that value, keeps the focus and has a section
// selected. A real date is taken whole, in one change, never through a date on the way.
TEST_F(PickerForm, ImpossibleDatesAreRefusedOverAnyValueAndRealOnesTakenWhole)
{
    struct Case
    {
        const char *keys;
        QDate date; // null: refused
    };
    const Case cases[] = {
        {"31022026", {}},
        {"30022026", {}},
        {"29022026", {}},
        {"31/02/2026", {}},
        {"31042026", {}},
        {"15132026", {}},
        {"00022026", {}},
        {"3102", {}},
        {"29022027", {}},
        {"00002026", {}},
        {"29022024", QDate(2024, 2, 29)},
        {"29022028", QDate(2028, 2, 29)},
        {"28022026", QDate(2026, 2, 28)},
        {"31122026", QDate(2026, 12, 31)},
        {"30012027", QDate(2027, 1, 30)},
        {"5/6/2026", QDate(2026, 6, 5)},
    };
    // A February, a December, and no date: the minimum shown as a blank special value text.
    const QDate none(1900, 1, 1);
    const QDate starts[] = {QDate(2026, 2, 10), QDate(2026, 12, 15), none};
    picker->setMinimumDate(none);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picker);
    for (const QDate &start : starts) {
        picker->setSpecialValueText(start == none ? QStringLiteral(" ") : QString());
        for (const Case &c : cases) {
            SCOPED_TRACE(start.toString(Qt::ISODate).toStdString() + " " + c.keys);
            picker->setDate(start);
            const QString shown = face->text(QAccessible::Value);
            EXPECT_EQ(shown, start == none ? QString() : start.toString(QStringLiteral("dd/MM/yyyy")));
            tabIn();
            int wrong = 0;
            Beeps beeps([&] {
                wrong += picker->date() != start || face->text(QAccessible::Value) != shown
                    || QApplication::focusWidget() != picker || !editOf(picker)->hasSelectedText();
            });
            QSignalSpy changed(picker, &QDateEdit::dateChanged);
            recorder.clear();
            vetra::test::type(picker, c.keys);
            if (c.date.isValid()) {
                EXPECT_EQ(picker->date(), c.date);
                EXPECT_EQ(face->text(QAccessible::Value), c.date.toString(QStringLiteral("dd/MM/yyyy")));
                EXPECT_EQ(changed.count(), 1);
            }
            // A Tab that ends an impossible entry is refused: the user's next one leaves.
            key(Qt::Key_Tab);
            if (!c.date.isValid() && QApplication::focusWidget() == picker)
                key(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), after);
            if (c.date.isValid()) {
                EXPECT_EQ(picker->date(), c.date);
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(beeps.count(), 0);
            } else {
                EXPECT_EQ(picker->date(), start);
                EXPECT_EQ(face->text(QAccessible::Value), shown);
                EXPECT_TRUE(changed.isEmpty());
                EXPECT_GT(beeps.count(), 0);
            }
            // Refused, it is told once: at its last digit, or as Tab left it half typed.
            EXPECT_EQ(recorder.texts().size(), c.date.isValid() ? 0 : 1);
            EXPECT_EQ(wrong, 0);
        }
    }
}

// What a picker shows while a date is typed is what assistive tools read; a refused one reads
// the date kept, and the section typed again first is selected.
TEST_F(PickerForm, AnEntryShowsItsDigitsUntilItEnds)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picker);
    picker->setDate(QDate(2026, 2, 10));
    tabIn();
    Beeps beeps;
    QSignalSpy changed(picker, &QDateEdit::dateChanged);
    vetra::test::type(picker, "3");
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("3_/02/2026"));
    vetra::test::type(picker, "10");
    // Neither a 28th nor a March: the 31st waits for its month.
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("31/0_/2026"));
    EXPECT_EQ(editOf(picker)->selectedText(), QStringLiteral("0_"));
    EXPECT_EQ(picker->date(), QDate(2026, 2, 10));
    vetra::test::type(picker, "32026");
    EXPECT_EQ(picker->date(), QDate(2026, 3, 31));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editOf(picker)->selectedText(), QStringLiteral("2026"));

    // Refused at its last digit: told in the words of a half-typed one, the date kept shows again
    // with the first section selected and the focus in the picker.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    vetra::test::type(picker, "31022026");
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    EXPECT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("31/03/2026"));
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
    EXPECT_EQ(editOf(picker)->selectedText(), QStringLiteral("31"));
    recorder.clear();
    // However early it went wrong, it is refused whole when it ends, with one beep.
    vetra::test::type(picker, "1513");
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("15/13/2026"));
    EXPECT_EQ(beeps.count(), 1);
    vetra::test::type(picker, "20");
    EXPECT_TRUE(recorder.texts().isEmpty());
    key(Qt::Key_Tab);
    EXPECT_EQ(beeps.count(), 2);
    // Left half typed: told what was typed, never replaced in silence.
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("'15/13/20' não é uma data válida")});
    EXPECT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("31/03/2026"));
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
    vetra::test::type(picker, "15042026");
    key(Qt::Key_Tab);
    EXPECT_EQ(picker->date(), QDate(2026, 4, 15));
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(changed.count(), 2);
}

// Waits for the server until the user cancels the wait.
class CancelledStatement : public vetra::db::PendingStatement
{
public:
    QString serverName() const override { return QStringLiteral("servidor"); }
    void cancel() override
    {
        m_done = true;
        if (m_notify)
            m_notify();
    }
    void whenFinished(std::function<void()> notify) override
    {
        m_notify = std::move(notify);
        if (m_done && m_notify)
            m_notify();
    }
    bool finished() const override { return m_done; }

private:
    bool m_done = false;
    std::function<void()> m_notify;
};

// The wait window for the server over under, cancelled as cancel says once it is up.
void waitCancelledBy(QWidget &under, const std::function<void(QWidget *)> &cancel)
{
    CancelledStatement statement;
    vetra::test::ModalWatch watch([&cancel](QWidget *window) {
        if (window->objectName() == QLatin1String("ServerWaitIndicator"))
            cancel(window);
    });
    ServerWaitIndicator().wait(statement);
    EXPECT_TRUE(statement.finished());
    // The desktop's window manager gives the keyboard back to the window under it.
    under.activateWindow();
}

// An entry is the picker's own: only the user's act in the picker's window ends it. A box the
// program shows over it (a question, a refusal) answered by a click or a key, a wait for the server
// cancelled, a key or a click in another window: none ends nor checks it, the box says only its
// own words, and the entry goes on where it stood once the window has the keyboard back. Esc drops
// it untold, the picker keeping the focus and showing its date again.
TEST_F(PickerForm, AnEntryIsEndedOnlyByTheUsersActInItsWindow)
{
    using Press = vetra::test::AnsweredBoxes::Press;
    const QString question = QStringLiteral("Confirma a operação?");
    const QString refusal = QStringLiteral("Registro já cadastrado!");
    const auto asks = [question](QMessageBox::StandardButton answer, Press press, bool yes) {
        return [=](QWidget &f) {
            vetra::test::AnsweredBoxes boxes(answer, press);
            EXPECT_EQ(messages().confirm(question, &f), yes);
            EXPECT_EQ(boxes.texts(), QStringList{question});
        };
    };
    struct Case
    {
        const char *name;
        std::function<void(QWidget &)> meanwhile;
        bool kept;
    };
    const Case cases[] = {
        {"a question answered Yes by a click", asks(QMessageBox::Yes, Press::Click, true), true},
        {"a question answered No by Enter", asks(QMessageBox::No, Press::Enter, false), true},
        {"a question answered Yes by Space", asks(QMessageBox::Yes, Press::Space, true), true},
        {"a refusal closed by a click",
         [refusal](QWidget &f) {
             vetra::test::AnsweredBoxes boxes(QMessageBox::Ok, Press::Click);
             messages().info(refusal, &f);
             EXPECT_EQ(boxes.texts(), QStringList{refusal});
         },
         true},
        {"a wait for the server cancelled by a click",
         [](QWidget &f) {
             waitCancelledBy(f, [](QWidget *w) { vetra::test::click(w->findChild<QWidget *>(QStringLiteral("btnCancelar"))); });
         },
         true},
        {"a wait for the server cancelled by Esc",
         [](QWidget &f) { waitCancelledBy(f, [](QWidget *w) { vetra::test::press(w, Qt::Key_Escape); }); },
         true},
        {"a key and a click in another window",
         [](QWidget &f) {
             QWidget other;
             auto *edit = new QLineEdit(&other);
             other.resize(200, 60);
             other.show();
             vetra::test::type(edit, QStringLiteral("x"));
             vetra::test::press(edit, Qt::Key_Escape);
             vetra::test::click(edit);
             EXPECT_EQ(edit->text(), QStringLiteral("x"));
             f.activateWindow();
         },
         true},
        {"Esc", [](QWidget &) { vetra::test::press(Qt::Key_Escape); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        picker->setDate(QDate(2026, 3, 10));
        tabIn();
        recorder.clear();
        Beeps beeps;
        vetra::test::type(picker, "0112202");
        ASSERT_EQ(editOf(picker)->text(), QStringLiteral("01/12/202_"));
        c.meanwhile(form);
        ASSERT_TRUE(QTest::qWaitFor([this] { return form.isActiveWindow(); }));
        EXPECT_EQ(QApplication::focusWidget(), picker);
        EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(u'|').toStdString();
        EXPECT_EQ(beeps.count(), 0);
        EXPECT_EQ(picker->date(), QDate(2026, 3, 10));
        if (c.kept) {
            EXPECT_EQ(editOf(picker)->text(), QStringLiteral("01/12/202_"));
            vetra::test::type(picker, "6");
            EXPECT_EQ(picker->date(), QDate(2026, 12, 1));
        } else {
            EXPECT_EQ(editOf(picker)->text(), QStringLiteral("10/03/2026"));
            // A new entry starts where the user left the picker.
            vetra::test::type(picker, "15");
            EXPECT_EQ(editOf(picker)->text(), QStringLiteral("15/03/2026"));
        }
        EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(u'|').toStdString();
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}

// A picker limited to a period refuses a real date outside it in the words of the period, and an
// impossible date in those of a date that is not valid: the date kept, the user hearing it, and the
// focus back in the picker with its first section selected for a retype.
TEST_F(PickerForm, ADateOutsideThePeriodIsToldWithThePeriod)
{
    struct Case
    {
        const char *keys;
        QString told;
    };
    const QString outside = QStringLiteral("'%1' está fora do período permitido (01/01/2026 a 31/12/2026).");
    const Case cases[] = {
        {"29022024", outside.arg(QStringLiteral("29/02/2024"))},
        {"31122025", outside.arg(QStringLiteral("31/12/2025"))},
        {"01012027", outside.arg(QStringLiteral("01/01/2027"))},
        {"31022026", QStringLiteral("'31/02/2026' não é uma data válida")},
        {"2902", QStringLiteral("'29/02/2026' não é uma data válida")},
    };
    picker->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        picker->setDate(QDate(2026, 3, 10));
        tabIn();
        recorder.clear();
        Beeps beeps;
        vetra::test::type(picker, c.keys);
        // Typed whole, it is refused at its last digit; day and month alone, as Tab leaves them.
        if (recorder.texts().isEmpty())
            key(Qt::Key_Tab);
        EXPECT_EQ(recorder.texts(), QStringList{c.told});
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(picker->date(), QDate(2026, 3, 10));
        EXPECT_EQ(QApplication::focusWidget(), picker);
        EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
        EXPECT_EQ(editOf(picker)->selectedText(), QStringLiteral("10"));
    }
    // The period's own days are taken.
    vetra::test::type(picker, "01012026");
    EXPECT_EQ(picker->date(), QDate(2026, 1, 1));
    vetra::test::type(picker, "31122026");
    EXPECT_EQ(picker->date(), QDate(2026, 12, 31));
}

// A click selects the section clicked and the digits typed next go there, whether the focus was
// elsewhere or in the picker; a click ends an entry running as a key does.
TEST_F(PickerForm, DigitsGoIntoTheSectionClicked)
{
    struct Case
    {
        int offset; // of the character clicked
        const char *section;
        const char *keys;
        QDate date;
    };
    const QDate march(2026, 3, 10);
    const Case cases[] = {
        {0, "10", "28", QDate(2026, 3, 28)},
        {1, "10", "5", QDate(2026, 3, 5)},
        {3, "03", "11", QDate(2026, 11, 10)},
        {4, "03", "1/", QDate(2026, 1, 10)},
        {6, "2026", "2027", QDate(2027, 3, 10)},
        {9, "2026", "1999", QDate(1999, 3, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(focused);
            picker->setDate(march);
            if (focused)
                tabIn();
            else
                before->setFocus();
            clickCharacter(picker, c.offset);
            ASSERT_EQ(QApplication::focusWidget(), picker);
            EXPECT_EQ(editOf(picker)->selectedText(), QString::fromLatin1(c.section));
            vetra::test::type(picker, c.keys);
            key(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), after);
            EXPECT_EQ(picker->date(), c.date);
        }
    }

    // The day typed, then a click on the year: the day is taken, and the year typed there.
    picker->setDate(march);
    tabIn();
    vetra::test::type(picker, "28");
    clickCharacter(picker, 8);
    EXPECT_EQ(picker->date(), QDate(2026, 3, 28));
    EXPECT_EQ(editOf(picker)->selectedText(), QStringLiteral("2026"));
    vetra::test::type(picker, "2027");
    EXPECT_EQ(picker->date(), QDate(2027, 3, 28));

    // The 31st typed over a February, then a click on the month: refused, the day selected.
    picker->setDate(QDate(2026, 2, 10));
    tabIn();
    Beeps beeps;
    vetra::test::type(picker, "31");
    clickCharacter(picker, 3);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    EXPECT_EQ(picker->date(), QDate(2026, 2, 10));
    EXPECT_EQ(editOf(picker)->selectedText(), QStringLiteral("10"));
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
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
    vetra::test::type(picker, "15122026");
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
    vetra::test::press(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::HourSection);
    vetra::test::type(picker, "143005");
    EXPECT_EQ(picker->time(), QTime(14, 30, 5));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Value), QStringLiteral("14:30:05"));
    vetra::test::press(picker, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    vetra::test::press(after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), picker);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::HourSection);
    vetra::test::press(picker, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

// A time picker over a form, with a field before and after it.
class TimeForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QFormLayout(&form);
        before = new QLineEdit(&form);
        picker = new TimePicker(QTime(9, 5, 0), &form);
        after = new QLineEdit(&form);
        layout->addRow(QStringLiteral("Data:"), before);
        layout->addRow(QStringLiteral("Hora:"), picker);
        layout->addRow(QStringLiteral("Depois:"), after);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void tabIn()
    {
        before->setFocus();
        vetra::test::press(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), picker);
    }

    vetra::test::MessageRecorder recorder;
    QWidget form;
    QLineEdit *before = nullptr;
    TimePicker *picker = nullptr;
    QLineEdit *after = nullptr;
};

TEST_F(TimeForm, ImpossibleTimesAreRefusedOverAnyValueAndRealOnesTakenWhole)
{
    struct Case
    {
        const char *keys;
        QTime time; // null: refused
    };
    const Case cases[] = {
        {"256199", {}},
        {"250000", {}},
        {"240000", {}},
        {"126100", {}},
        {"120560", {}},
        {"99", {}},
        {"2561", {}},
        {"143005", QTime(14, 30, 5)},
        {"235959", QTime(23, 59, 59)},
        {"000001", QTime(0, 0, 1)},
        {"7:5:3", QTime(7, 5, 3)},
    };
    // A morning, an evening, and no time: the minimum shown as a blank special value text.
    const QTime none(0, 0, 0);
    const QTime starts[] = {QTime(9, 5, 0), QTime(21, 40, 10), none};
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picker);
    for (const QTime &start : starts) {
        picker->setSpecialValueText(start == none ? QStringLiteral(" ") : QString());
        for (const Case &c : cases) {
            SCOPED_TRACE(start.toString(Qt::ISODate).toStdString() + " " + c.keys);
            picker->setTime(start);
            const QString shown = face->text(QAccessible::Value);
            tabIn();
            int wrong = 0;
            Beeps beeps([&] {
                wrong += picker->time() != start || face->text(QAccessible::Value) != shown
                    || QApplication::focusWidget() != picker || !editOf(picker)->hasSelectedText();
            });
            QSignalSpy changed(picker, &QTimeEdit::timeChanged);
            recorder.clear();
            vetra::test::type(picker, c.keys);
            vetra::test::press(picker, Qt::Key_Tab);
            if (!c.time.isValid() && QApplication::focusWidget() == picker)
                vetra::test::press(picker, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), after);
            if (c.time.isValid()) {
                EXPECT_EQ(picker->time(), c.time);
                EXPECT_EQ(face->text(QAccessible::Value), c.time.toString(QStringLiteral("HH:mm:ss")));
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(beeps.count(), 0);
            } else {
                EXPECT_EQ(picker->time(), start);
                EXPECT_EQ(face->text(QAccessible::Value), shown);
                EXPECT_TRUE(changed.isEmpty());
                EXPECT_GT(beeps.count(), 0);
            }
            EXPECT_EQ(recorder.texts().size(), c.time.isValid() ? 0 : 1);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(TimeForm, DigitsGoIntoTheSectionClicked)
{
    struct Case
    {
        int offset;
        const char *section;
        const char *keys;
        QTime time;
    };
    const Case cases[] = {
        {0, "09", "14", QTime(14, 5, 0)},
        {4, "05", "47", QTime(9, 47, 0)},
        {7, "00", "33", QTime(9, 5, 33)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        picker->setTime(QTime(9, 5, 0));
        before->setFocus();
        clickCharacter(picker, c.offset);
        ASSERT_EQ(QApplication::focusWidget(), picker);
        EXPECT_EQ(editOf(picker)->selectedText(), QString::fromLatin1(c.section));
        vetra::test::type(picker, c.keys);
        vetra::test::press(picker, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(picker->time(), c.time);
    }
}

// A screen whose date picker has a leaving check and whose window has an action shortcut.
class PickerScreen : public Screen
{
public:
    PickerScreen()
    {
        auto *layout = new QVBoxLayout(this);
        first = makeField<QLineEdit>(QStringLiteral("edtAntes"), QStringLiteral("Antes"));
        date = makeField<DatePicker>(QStringLiteral("dtpData"), QStringLiteral("Data"));
        date->setDate(QDate(2026, 12, 15));
        last = makeField<QLineEdit>(QStringLiteral("edtDepois"), QStringLiteral("Depois"));
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(date), static_cast<QWidget *>(last)})
            layout->addWidget(w);
        onLeave(date, [this] {
            leftWith = date->date();
            return true;
        });
        auto *save = new QAction(this);
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        connect(save, &QAction::triggered, this, [this] { savedWith = date->date(); });
        addAction(save);
        setFocusMove(FocusMove::EnterMovesFocus);
    }

    QLineEdit *first;
    DatePicker *date;
    QLineEdit *last;
    QDate leftWith;
    QDate savedWith;
};

// The window's keys and the field's hooks come after the entry has ended: Enter's move, the
// leaving check and an action shortcut find the date typed taken; an impossible one keeps Enter.
TEST(PickerScreenTest, TheScreenFindsTheDateTypedTaken)
{
    const vetra::test::MessageRecorder recorder;
    PickerScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.first->setFocus();
    vetra::test::press(screen.first, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), screen.date);

    vetra::test::type(screen.date, "24");
    vetra::test::press(screen.date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.last);
    EXPECT_EQ(screen.leftWith, QDate(2026, 12, 24));

    vetra::test::press(screen.last, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), screen.date);
    vetra::test::type(screen.date, "2511");
    vetra::test::press(screen.date, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(screen.savedWith, QDate(2026, 11, 25));
    // The shortcut left the date as Tab would before its action ran.
    EXPECT_EQ(screen.leftWith, QDate(2026, 11, 25));
    EXPECT_EQ(QApplication::focusWidget(), screen.date);
    screen.leftWith = QDate(2026, 12, 24);

    Beeps beeps;
    vetra::test::press(screen.date, Qt::Key_Left);
    vetra::test::press(screen.date, Qt::Key_Left);
    vetra::test::type(screen.date, "3102");
    vetra::test::press(screen.date, Qt::Key_Return);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    EXPECT_EQ(QApplication::focusWidget(), screen.date);
    EXPECT_EQ(screen.date->currentSection(), QDateTimeEdit::DaySection);
    EXPECT_EQ(screen.date->date(), QDate(2026, 11, 25));
    EXPECT_EQ(screen.leftWith, QDate(2026, 12, 24));
    vetra::test::press(screen.date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.last);
    EXPECT_EQ(screen.leftWith, QDate(2026, 11, 25));

    // Nor does a shortcut run on a refused date: the user hears it and presses it again.
    vetra::test::press(screen.last, Qt::Key_Backtab, Qt::ShiftModifier);
    screen.savedWith = QDate();
    vetra::test::type(screen.date, "3102");
    EXPECT_EQ(beeps.count(), 1);
    vetra::test::press(screen.date, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(recorder.texts().size(), 2);
    EXPECT_FALSE(screen.savedWith.isValid());
    EXPECT_EQ(QApplication::focusWidget(), screen.date);
    EXPECT_EQ(screen.date->currentSection(), QDateTimeEdit::DaySection);
    vetra::test::press(screen.date, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(screen.savedWith, QDate(2026, 11, 25));
    // The shortcut left the date as Tab would before its action ran.
    EXPECT_EQ(screen.leftWith, QDate(2026, 11, 25));
    EXPECT_EQ(QApplication::focusWidget(), screen.date);
    screen.leftWith = QDate(2026, 12, 24);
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
