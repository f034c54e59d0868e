// A picker's half-typed entry is its own window's, on both engines. Every registered screen that
// asks its own closing question with a picker's entry half typed (as it opens, or while it adds a
// record) is closed by each way it offers: the window's close box (which also stands for the
// desktop's Alt+F4: the window manager's act, which reaches the program as the same close), Sair or
// Fechar by a click and by its Alt+letter, the tool bar's button and each of its keys. The question
// is answered as the user does, by a click and by Enter on its button, and shown as the real box:
// it is asked once, nothing is said about the date, Cancelar leaves the window open with the entry
// dropped (the date shown before it back), and OK closes the window.
//
// The screens the issue of the entry was seen on: 640's close box, Esc on 086 and 609 with the year
// half typed (and on 605, whose Esc closes), and 605's period.

#include "RegisteredScreens.h"

#include "app/AllScreens.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/ui/Closing.h"
#include "platform/ui/MessageService.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace closing_question {

using Press = vetra::test::AnsweredBoxes::Press;

// Every registered screen over a fresh database of each engine, logged in as a central supervisor,
// the standard street database reachable as its own connection as in the program.
class ScreensOnBothEngines : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        vetra::db::ConnectionParams params = db().params();
        params.defaultNamespace = QStringLiteral("padrao");
        m_padrao = std::make_unique<vetra::db::Database>(QStringLiteral("DadosPadrao"), params);
        vetra::app::registerAllScreens(registry);
    }
    void TearDown() override
    {
        m_padrao.reset();
        StaffDbTest::TearDown();
    }

    vetra::framework::ScreenRegistry registry;

private:
    std::unique_ptr<vetra::db::Database> m_padrao;
};

using vetra::ui::captionOf;

bool closes(const QObject *o)
{
    const QString caption = captionOf(o);
    return caption == QLatin1String("Sair") || caption == QLatin1String("Fechar");
}

struct Way
{
    QString name;
    std::function<void()> run;
};

// Each way the screen offers now to close it.
QList<Way> waysToClose(QWidget *screen)
{
    QList<Way> ways;
    ways.append({QStringLiteral("the close box"), [screen] { screen->windowHandle()->close(); }});
    const auto key = [](const QKeySequence &keys) {
        return [combination = keys[0]] { vetra::test::press(combination.key(), combination.keyboardModifiers()); };
    };
    for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
        if (b->window() != screen || !b->isVisible() || !b->isEnabled() || qobject_cast<QToolBar *>(b->parentWidget())
            || !closes(b))
            continue;
        const QString name = b->objectName() + QLatin1Char(' ') + captionOf(b);
        ways.append({QStringLiteral("a click on ") + name, [b] { vetra::test::click(b); }});
        const QKeySequence letter = QKeySequence::mnemonic(b->text());
        if (!letter.isEmpty()) {
            const QPointer<QAbstractButton> guard(b);
            ways.append({letter.toString() + QStringLiteral(" of ") + name, [key, letter, guard] {
                             key(letter)();
                             // A button's letter clicks it a moment after the key.
                             EXPECT_TRUE(QTest::qWaitFor([&guard] { return !guard || !guard->isDown(); }));
                         }});
        }
    }
    for (QToolBar *bar : screen->findChildren<QToolBar *>()) {
        if (bar->window() != screen || !bar->isVisible())
            continue;
        for (QAction *a : bar->actions()) {
            QWidget *button = bar->widgetForAction(a);
            if (!button || !button->isVisible() || !a->isEnabled() || !closes(a))
                continue;
            ways.append({captionOf(a) + QStringLiteral(" on the tool bar"), [button] { vetra::test::click(button); }});
            for (const QKeySequence &keys : a->shortcuts())
                ways.append({keys.toString() + QStringLiteral(" of ") + captionOf(a) + QStringLiteral(" on the tool bar"),
                             key(keys)});
        }
    }
    return ways;
}

enum class State { AsOpened, Adding };

const char *nameOf(State state)
{
    return state == State::AsOpened ? "as opened" : "adding a record";
}

// The screen in state with a picker to type into; nullptr when it has none then. Only the pickers
// and the closing are under test here: the fields' own checks keep quiet.
QDateTimeEdit *pickerIn(QWidget *shown, State state)
{
    if (!qobject_cast<vetra::ui::Screen *>(shown))
        return nullptr;
    for (vetra::ui::FieldHooks *hooks : shown->findChildren<vetra::ui::FieldHooks *>())
        hooks->clear();
    if (state == State::Adding && !vetra::test::startAdding(shown))
        return nullptr;
    return vetra::test::typablePicker(shown);
}

// Leaves the screen without asking, whatever state it is in.
void leave(QWidget *shown)
{
    if (!shown->isVisible())
        return;
    vetra::test::stopAdding(shown);
    {
        const vetra::test::Declining declining;
        static_cast<QDialog *>(shown)->reject();
    }
    shown->hide();
}

// Opens screenClass as the program does and hands look the window; it is left
// afterwards without asking, whatever state look left it in.
void opened(const vetra::framework::ScreenRegistry &registry, const QString &screenClass,
            const std::function<void(QWidget *)> &look)
{
    vetra::test::openRegistered(registry, screenClass, [&](QWidget *shown) {
        look(shown);
        leave(shown);
    });
}

// What a half-typed entry and one way of closing came to: every box shown, and whether the window
// is still up with the entry dropped (the picker showing what it showed before the entry).
struct Closing
{
    QStringList told;
    bool up = false;
    bool dropped = false;
};

Closing halfTypedThenClosed(QWidget *screen, QDateTimeEdit *picker, const Way &way, bool goOn, Press press)
{
    const QString before = picker->text();
    const bool time = qobject_cast<vetra::ui::TimePicker *>(picker) != nullptr;
    vetra::test::type(picker, time ? QStringLiteral("12305") : QStringLiteral("0112202"));
    EXPECT_TRUE(vetra::test::showsEntry(picker)) << "the half-typed value shows as " << picker->text().toStdString();
    Closing result;
    {
        vetra::test::AnsweredBoxes boxes(goOn ? QMessageBox::Ok | QMessageBox::Yes : QMessageBox::Cancel | QMessageBox::No,
                                         press);
        way.run();
        result.told = boxes.texts();
    }
    EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isVisible() || screen->isActiveWindow(); }));
    result.up = screen->isVisible();
    result.dropped = !vetra::test::showsEntry(picker) && picker->text() == before;
    return result;
}

// Whether a message is about the picker's date or time.
bool aboutTheDate(const QString &text)
{
    return text.contains(QStringLiteral("não é uma data válida")) || text.contains(QStringLiteral("não é uma hora válida"))
        || text.contains(QStringLiteral("fora do período permitido"));
}

TEST_P(ScreensOnBothEngines, AClosingQuestionOverAHalfTypedPickerEntryIsAskedOnceAndItsAnswerIsFinal)
{
    int asking = 0;
    for (const QString &screenClass : registry.screenClasses()) {
        for (const State state : {State::AsOpened, State::Adding}) {
            SCOPED_TRACE(screenClass.toStdString() + ", " + nameOf(state));
            // The close box with an entry half typed, the question answered Cancelar: what the
            // screen asks, and the ways it offers to close.
            QString question;
            QStringList ways;
            opened(registry, screenClass, [&](QWidget *shown) {
                QDateTimeEdit *picker = pickerIn(shown, state);
                if (!picker)
                    return;
                for (const Way &way : waysToClose(shown))
                    ways << way.name;
                const Closing closed = halfTypedThenClosed(shown, picker, waysToClose(shown).constFirst(), false,
                                                           Press::Click);
                for (const QString &told : closed.told)
                    EXPECT_FALSE(aboutTheDate(told)) << "closing checked the picker: " << told.toStdString();
                if (closed.up && closed.told.size() == 1) {
                    question = closed.told.constFirst();
                }
                if (!(closed.up && closed.told.size() == 1)) {
                    EXPECT_FALSE(closed.up) << "the window stayed: " << closed.told.join(u'|').toStdString();
                }
            });
            if (question.isEmpty())
                continue;
            ++asking;
            for (const QString &wayName : std::as_const(ways)) {
                for (const Press press : {Press::Click, Press::Enter}) {
                    SCOPED_TRACE(wayName.toStdString() + (press == Press::Click ? ", answered by a click" : ", answered by Enter"));
                    opened(registry, screenClass, [&](QWidget *shown) {
                        QDateTimeEdit *picker = pickerIn(shown, state);
                        ASSERT_NE(picker, nullptr);
                        const QList<Way> offered = waysToClose(shown);
                        const auto way = std::find_if(offered.cbegin(), offered.cend(),
                                                      [&wayName](const Way &w) { return w.name == wayName; });
                        ASSERT_NE(way, offered.cend());
                        const Closing kept = halfTypedThenClosed(shown, picker, *way, false, press);
                        EXPECT_EQ(kept.told, QStringList{question});
                        EXPECT_TRUE(kept.up) << "Cancelar closed the window";
                        EXPECT_TRUE(kept.dropped) << "the entry stayed: " << picker->text().toStdString();
                        if (kept.up) {
                            const Closing closed = halfTypedThenClosed(shown, picker, *way, true, press);
                            EXPECT_EQ(closed.told, QStringList{question});
                            EXPECT_FALSE(closed.up) << "OK left the window open";
                        }
                    });
                }
            }
        }
    }
    // None asking means the walk reached no closing question at all.
    EXPECT_GT(asking, 0);
}

// The year of picker half typed: "202" into its last section.
void yearHalfTyped(QDateTimeEdit *picker)
{
    vetra::test::press(picker, Qt::Key_Right);
    vetra::test::press(picker, Qt::Key_Right);
    vetra::test::type(picker, QStringLiteral("202"));
    ASSERT_TRUE(picker->findChild<QLineEdit *>()->text().endsWith(QStringLiteral("/202_")))
        << picker->findChild<QLineEdit *>()->text().toStdString();
}

// 640's close box with the expiry's year half typed on a new batch: the question comes once, a
// click on Cancelar leaves the window with the date shown before, and Enter on OK closes it.
TEST_P(ScreensOnBothEngines, TheCollarRegistersCloseBoxAsksOnceOverAHalfTypedYear)
{
    const QString question = vetra::ui::MessageService::displayText(
        QStringLiteral("O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?"));
    opened(registry, QStringLiteral("TfrmRegistroColeira"), [&](QWidget *shown) {
        auto *validade = vetra::test::child<QDateTimeEdit>(shown, QStringLiteral("dtpDataValidade"));
        vetra::test::press(Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_TRUE(validade->isEnabled());
        const QString before = validade->text();
        yearHalfTyped(validade);
        {
            vetra::test::AnsweredBoxes boxes(QMessageBox::Cancel, Press::Click);
            shown->windowHandle()->close();
            EXPECT_EQ(boxes.texts(), QStringList{question});
        }
        ASSERT_TRUE(QTest::qWaitFor([shown] { return shown->isActiveWindow(); }));
        EXPECT_EQ(validade->text(), before);
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
        yearHalfTyped(validade);
        {
            vetra::test::AnsweredBoxes boxes(QMessageBox::Ok, Press::Enter);
            shown->windowHandle()->close();
            EXPECT_EQ(boxes.texts(), QStringList{question});
        }
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
    });
}

// Esc in a picker with its year half typed drops the entry: the date shown before comes back, no
// message, the focus stays in the picker. The next Esc does what the window gives it: nothing on
// 086 and 609, closing on 605.
TEST_P(ScreensOnBothEngines, EscDropsAHalfTypedYearAndTheNextEscIsTheWindows)
{
    struct Case
    {
        const char *screenClass;
        const char *picker;
        bool escCloses;
    };
    const Case cases[] = {
        {"TfrmBoletins", "txtdatafim", false},
        {"TfrmLoteExame", "dtpDataValidade", false},
        {"TfrmSelRelPrincipal", "dtpFim", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screenClass);
        opened(registry, QString::fromLatin1(c.screenClass), [&](QWidget *shown) {
            auto *picker = vetra::test::child<QDateTimeEdit>(shown, QString::fromLatin1(c.picker));
            ASSERT_NE(picker, nullptr);
            // A screen that is only browsing takes no typing: its record is added first.
            if (!vetra::test::canType(picker)) {
                ASSERT_TRUE(vetra::test::startAdding(shown));
            }
            ASSERT_TRUE(vetra::test::canType(picker));
            const QDate date = picker->date();
            const QString before = picker->text();
            yearHalfTyped(picker);
            vetra::test::press(Qt::Key_Escape);
            EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), picker);
            EXPECT_EQ(picker->text(), before);
            EXPECT_EQ(picker->date(), date);
            vetra::test::press(Qt::Key_Escape);
            EXPECT_EQ(shown->isVisible(), !c.escCloses);
            EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
        });
    }
}

// 605's pickers are limited to the inquiry's period: 29/02/2024 is a real date outside it, told with
// the period; the date shown stays and the focus is back in the picker for a retype.
TEST_P(ScreensOnBothEngines, TheReturnedSamplesReportTellsADateOutsideTheInquirysPeriod)
{
    auto &s = vetra::framework::session();
    s.vDtInicioInca2 = QStringLiteral("01/01/2026");
    s.vDtFimInca2 = QStringLiteral("31/12/2026");
    opened(registry, QStringLiteral("TfrmSelRelPrincipal"), [&](QWidget *shown) {
        auto *inicio = vetra::test::child<QDateTimeEdit>(shown, QStringLiteral("dtpInicio"));
        ASSERT_EQ(inicio->date(), QDate(2026, 1, 1));
        vetra::test::type(inicio, QStringLiteral("29022024"));
        EXPECT_EQ(recorder->texts(),
                  QStringList{QStringLiteral("'29/02/2024' está fora do período permitido (01/01/2026 a 31/12/2026).")});
        EXPECT_EQ(inicio->date(), QDate(2026, 1, 1));
        EXPECT_EQ(QApplication::focusWidget(), inicio);
        EXPECT_EQ(inicio->currentSection(), QDateTimeEdit::DaySection);
        vetra::test::type(QStringLiteral("29022026"));
        EXPECT_EQ(recorder->texts().size(), 2);
        EXPECT_EQ(recorder->texts().value(1), QStringLiteral("'29/02/2026' não é uma data válida"));
        vetra::test::type(QStringLiteral("15032026"));
        EXPECT_EQ(inicio->date(), QDate(2026, 3, 15));
        recorder->clear();
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, ScreensOnBothEngines, vetra::test::allEngines(), vetra::test::engineName);

} // namespace closing_question
} // namespace
