// Every date and time picker of every registered screen takes a whole value typed into it through
// its window, as a keyboard types it, and refuses an impossible one with a beep, keeping its value.
// The pickers are tried as the screen opens, on every page of its tabs, and again while it adds a
// record where its family offers that (most pickers are enabled only then).

#include "RegisteredScreens.h"

#include "platform/ui/Beep.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"

#include <QApplication>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace picker_typing {

using vetra::test::bringIntoSight;

bool canType(const QAbstractSpinBox *picker)
{
    return picker->isEnabled() && !picker->isReadOnly();
}

// A value in the picker's range other than the one it shows, as its digits; and an impossible one.
struct Typing
{
    QString keys;
    QDateTime value;
    QString impossible;
};

Typing typingFor(const QDateTimeEdit *picker)
{
    if (qobject_cast<const vetra::ui::TimePicker *>(picker)) {
        for (const QTime t : {QTime(14, 30, 5), QTime(8, 15, 45)}) {
            if (t != picker->time() && t >= picker->minimumTime() && t <= picker->maximumTime())
                return {t.toString(QStringLiteral("HHmmss")), QDateTime(picker->date(), t), QStringLiteral("256100")};
        }
        return {};
    }
    for (const QDate d : {QDate(2027, 3, 15), QDate(2025, 11, 28), picker->minimumDate().addDays(1)}) {
        if (d != picker->date() && d > picker->minimumDate() && d <= picker->maximumDate())
            return {d.toString(QStringLiteral("ddMMyyyy")), QDateTime(d, picker->time()), QStringLiteral("31022027")};
    }
    return {};
}

QString nameOf(const QWidget *picker)
{
    return picker->objectName().isEmpty() ? QString::fromLatin1(picker->metaObject()->className())
                                          : picker->objectName();
}

// Types into each picker of the screen that can be typed into now, once; returns how many it tried.
int typeIntoPickers(QWidget *screen, QList<QWidget *> &tried, const char *state)
{
    int count = 0;
    const QList<QDateTimeEdit *> pickers = screen->findChildren<QDateTimeEdit *>();
    for (QDateTimeEdit *picker : pickers) {
        if (tried.contains(picker) || !canType(picker) || !bringIntoSight(picker) || !canType(picker))
            continue;
        SCOPED_TRACE(std::string(state) + ", " + nameOf(picker).toStdString());
        tried << picker;
        ++count;
        const Typing typing = typingFor(picker);
        if (typing.keys.isEmpty()) {
            ADD_FAILURE() << "no value to type in its range";
            continue;
        }
        int beeps = 0;
        const auto previous = vetra::ui::setBeep([&beeps] { ++beeps; });
        const QDateTime before = picker->dateTime();
        vetra::test::type(picker, typing.impossible);
        EXPECT_EQ(picker->dateTime(), before) << "an impossible value was taken";
        EXPECT_EQ(beeps, 1) << "an impossible value went unheard";
        EXPECT_EQ(QApplication::focusWidget(), picker) << "the focus left a refused entry";
        vetra::test::type(picker, typing.keys);
        EXPECT_EQ(picker->dateTime(), typing.value) << "typed " << typing.keys.toStdString() << ", shows "
                                                    << picker->text().toStdString();
        EXPECT_EQ(beeps, 1) << "a real value was refused";
        vetra::ui::setBeep(previous);
    }
    return count;
}

} // namespace picker_typing

using namespace picker_typing;
using vetra::test::RegisteredScreens;

TEST_F(RegisteredScreens, EveryPickerTakesAWholeValueTypedThroughItsWindowAndRefusesAnImpossibleOne)
{
    const int screensWithPickers = vetra::test::forEachQuietScreen([](QWidget *shown, QList<QWidget *> &tried, const char *state) {
        // Here only the picker speaks.
        vetra::test::ModalWatch unexpected([](QWidget *window) {
            ADD_FAILURE() << "a window came up: " << window->metaObject()->className() << " "
                          << window->windowTitle().toStdString();
        });
        return typeIntoPickers(shown, tried, state);
    });
    // None typed into means the walk reached no picker at all.
    EXPECT_GT(screensWithPickers, 0);
}

} // namespace
