// Every date and time picker of every registered screen takes a whole value typed into it through
// its window, as a keyboard types it, and refuses an impossible one, keeping its value: the user
// hears it and is told in the program's words for a date or time that is not valid, and the picker
// keeps the focus with its first section selected for the retype. The pickers are tried as the
// screen opens, on every page of its tabs, and again while it adds a record where its family offers
// that (most pickers are enabled only then).
//
// Closing checks no picker: on every registered screen with a picker that can be typed into, a
// value half typed there and then Sair, Fechar, Finalizar or Cancelar (its Alt+letter where its
// caption has one, a click otherwise) closes the screen, or drops the edit or the mode, at once,
// with no box about what was typed.

#include "RegisteredScreens.h"

#include "platform/ui/Beep.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Screen.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace picker_typing {

using vetra::test::bringIntoSight;
using vetra::test::canType;

// A value in the picker's range other than the one it shows, as its digits; an impossible one, and
// what the user is told of it.
struct Typing
{
    QString keys;
    QDateTime value;
    QString impossible;
    QString told;
};

Typing typingFor(const QDateTimeEdit *picker)
{
    if (qobject_cast<const vetra::ui::TimePicker *>(picker)) {
        for (const QTime t : {QTime(14, 30, 5), QTime(8, 15, 45)}) {
            if (t != picker->time() && t >= picker->minimumTime() && t <= picker->maximumTime())
                return {t.toString(QStringLiteral("HHmmss")), QDateTime(picker->date(), t), QStringLiteral("256100"),
                        QStringLiteral("'25:61:00' não é uma hora válida")};
        }
        return {};
    }
    for (const QDate d : {QDate(2027, 3, 15), QDate(2025, 11, 28), picker->minimumDate().addDays(1)}) {
        if (d != picker->date() && d > picker->minimumDate() && d <= picker->maximumDate())
            return {d.toString(QStringLiteral("ddMMyyyy")), QDateTime(d, picker->time()), QStringLiteral("31022027"),
                    QStringLiteral("'31/02/2027' não é uma data válida")};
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
        const vetra::test::DecliningRecorder said;
        vetra::test::type(picker, typing.impossible);
        EXPECT_EQ(picker->dateTime(), before) << "an impossible value was taken";
        EXPECT_EQ(beeps, 1) << "an impossible value went unheard";
        EXPECT_EQ(said.texts, QStringList{typing.told});
        EXPECT_EQ(QApplication::focusWidget(), picker) << "the focus left a refused entry";
        EXPECT_TRUE(vetra::test::readyForRetype(picker));
        vetra::test::type(picker, typing.keys);
        EXPECT_EQ(picker->dateTime(), typing.value) << "typed " << typing.keys.toStdString() << ", shows "
                                                    << picker->text().toStdString();
        EXPECT_EQ(beeps, 1) << "a real value was refused";
        vetra::ui::setBeep(previous);
    }
    return count;
}

} // namespace picker_typing

namespace picker_closing {

using vetra::test::bringIntoSight;

// The action a tool bar's button shows, or the button itself.
QString textOf(const QAbstractButton *b)
{
    if (const auto *tool = qobject_cast<const QToolButton *>(b); tool && tool->defaultAction())
        return tool->defaultAction()->text();
    return b->text();
}

// The screen's control that closes it or drops its edit, in the order Sair, Fechar, Finalizar,
// Cancelar; nullptr when it shows none now.
QAbstractButton *closingControl(QWidget *screen)
{
    static const QStringList order{QStringLiteral("Sair"), QStringLiteral("Fechar"), QStringLiteral("Finalizar"),
                                   QStringLiteral("Cancelar")};
    QAbstractButton *best = nullptr;
    qsizetype bestRank = order.size();
    for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
        if (b->window() != screen || !b->isVisible() || !b->isEnabled())
            continue;
        const qsizetype rank = order.indexOf(textOf(b).remove(QLatin1Char('&')).trimmed());
        if (rank >= 0 && rank < bestRank) {
            best = b;
            bestRank = rank;
        }
    }
    return best;
}

using vetra::test::showsEntry;
using vetra::test::typablePicker;

// Half types a value into a picker of the screen, then leaves by its closing control; false when
// the screen has no picker to type into or nothing to leave by.
bool closeWithAHalfTypedEntry(QWidget *screen, const char *state)
{
    QDateTimeEdit *picker = typablePicker(screen);
    QAbstractButton *control = picker ? closingControl(screen) : nullptr;
    if (!control)
        return false;
    const QString text = textOf(control);
    SCOPED_TRACE(std::string(state) + ", " + picker->objectName().toStdString() + ", "
                 + text.toStdString());
    const bool time = qobject_cast<vetra::ui::TimePicker *>(picker) != nullptr;
    vetra::test::type(picker, time ? QStringLiteral("12305") : QStringLiteral("0112202"));
    if (!showsEntry(picker)) {
        ADD_FAILURE() << "the half-typed value shows as " << picker->text().toStdString();
        return false;
    }
    const vetra::test::DecliningRecorder said;
    const QPointer<QAbstractButton> guard(control);
    const qsizetype mark = text.indexOf(QLatin1Char('&'));
    if (mark >= 0 && mark + 1 < text.size() && text.at(mark + 1).isLetter()) {
        vetra::test::press(Qt::Key(text.at(mark + 1).toUpper().unicode()), Qt::AltModifier);
        // A button's letter clicks it a moment after the key.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isDown(); }));
    } else {
        vetra::test::click(control);
    }
    for (const QString &told : said.texts) {
        EXPECT_FALSE(told.contains(QStringLiteral("não é uma data válida"))
                     || told.contains(QStringLiteral("não é uma hora válida")))
            << "closing checked the picker: " << told.toStdString();
    }
    // Closed at the first press, or the edit dropped with its entry (a register's Cancelar, a mode
    // ended by Finalizar), unless the screen asked its own closing question.
    if (said.texts.isEmpty() && screen->isVisible()) {
        const QString caption = QString(text).remove(QLatin1Char('&')).trimmed();
        EXPECT_TRUE(caption == QLatin1String("Cancelar") || caption == QLatin1String("Finalizar"))
            << "the screen stayed";
        EXPECT_FALSE(showsEntry(picker)) << "the half-typed entry stayed";
    }
    return true;
}

} // namespace picker_closing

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

TEST_F(RegisteredScreens, ClosingWithAHalfTypedPickerEntryClosesAtOnceAndTellsNothing)
{
    int screensWithPickers = 0;
    vetra::test::forEachOpenedScreen([&](const QString &, QWidget *shown) {
        if (!qobject_cast<vetra::ui::Screen *>(shown))
            return;
        // Only the pickers and the closing are under test here: the fields' own checks keep quiet.
        for (vetra::ui::FieldHooks *hooks : shown->findChildren<vetra::ui::FieldHooks *>())
            hooks->clear();
        vetra::test::ModalWatch unexpected([](QWidget *window) {
            ADD_FAILURE() << "a window came up: " << window->metaObject()->className() << " "
                          << window->windowTitle().toStdString();
        });
        bool tried = picker_closing::closeWithAHalfTypedEntry(shown, "as opened");
        if (!tried && vetra::test::startAdding(shown))
            tried = picker_closing::closeWithAHalfTypedEntry(shown, "adding a record");
        if (shown->isVisible())
            vetra::test::stopAdding(shown);
        screensWithPickers += tried;
    });
    // None tried means the walk reached no picker at all.
    EXPECT_GT(screensWithPickers, 0);
}

} // namespace
