/*
 * Tests Screen, the modal base for the application's forms, mostly through FieldsScreen, a form
 * with one field of each kind, and through a few smaller subclasses. Each test shows a screen,
 * puts the focus on a field, presses keys through the test helpers and reads where the focus ends
 * up. In this way it checks the screen's FocusMove rule, the keys, checks and watchers declared
 * per field, the cancel button, the status panels and the accessible names. Leaving checks are
 * also run with notices shown through a MessageRecorder or through a real box answered by a
 * ModalWatch, to pin down where the focus goes back. The last tests cover firstShown and
 * destroying a screen while it is shown.
 */
#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

using namespace vetra::ui;
using vetra::test::child;

namespace {

// Fields in tab order: edtNome, cmbTipo, edtData, dtpDia, mmoObs, then the buttons bitOk and bitSair.
class FieldsScreen : public Screen
{
public:
    // Built with the Screen helpers: makeField's second argument is the name the accessibility
    // test expects (Tipo, Data), and makeLabel makes lblNome the buddy label of nome.
    explicit FieldsScreen(FocusMove mode)
    {
        setObjectName(QStringLiteral("frmCampos"));
        setWindowTitle(QStringLiteral("001 - Campos"));
        auto *layout = new QVBoxLayout(this);
        nome = makeField<QLineEdit>(QStringLiteral("edtNome"));
        layout->addWidget(makeLabel(QStringLiteral("&Nome:"), nome, QStringLiteral("lblNome")));
        layout->addWidget(nome);
        tipo = makeField<QComboBox>(QStringLiteral("cmbTipo"), QStringLiteral("Tipo"));
        tipo->addItems({QStringLiteral("Canino"), QStringLiteral("Felino"), QStringLiteral("Outro")});
        layout->addWidget(tipo);
        data = makeField<DateEdit>(QStringLiteral("edtData"), QStringLiteral("Data"));
        layout->addWidget(data);
        dia = makeField<DatePicker>(QStringLiteral("dtpDia"), QStringLiteral("Dia"));
        // A fixed date, so the Up and Down tests can check exact neighbouring days.
        dia->setDate(QDate(2026, 12, 15));
        layout->addWidget(dia);
        obs = makeField<QPlainTextEdit>(QStringLiteral("mmoObs"), QStringLiteral("Observação"));
        layout->addWidget(obs);
        // Buttons from makeButton are not auto-default, so an Enter in a field cannot press them,
        // as EnterInAFieldNeverPressesAButton checks.
        ok = makeButton(QStringLiteral("bitOk"), QStringLiteral("OK"));
        sair = makeButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));
        layout->addWidget(ok);
        layout->addWidget(sair);
        // Three panels, indexes 0 to 2, the last one reachable by the name stbStatusPanel2.
        layout->addWidget(createStatusBar(QStringLiteral("stbStatus"), 3));
        setFocusMove(mode);
    }

    QLineEdit *nome;
    QComboBox *tipo;
    DateEdit *data;
    DatePicker *dia;
    QPlainTextEdit *obs;
    QPushButton *ok;
    QPushButton *sair;

    using Screen::onEnter;
    using Screen::onEnterCheck;
    using Screen::onFocusIn;
    using Screen::onKey;
    using Screen::onKeyPress;
    using Screen::onLeave;
    using Screen::onKeyReleased;
    using Screen::onFocusOut;
    using Screen::onAnyKey;
    using Screen::setCancelButton;
};

// Holds the screen under test; open builds a fresh one for a rule, so calling open again in a loop
// destroys the previous screen.
class ScreenTest : public ::testing::Test
{
protected:
    void open(FocusMove mode)
    {
        screen = std::make_unique<FieldsScreen>(mode);
        screen->show();
        // Waiting for activation matters because key presses go to the focus widget of the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        vetra::test::saveScreenshot(screen.get());
    }

    void focusOn(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        // The focus must really land here, or the key pressed next would go somewhere else and the
        // check after it would mean nothing.
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    QString focusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    std::unique_ptr<FieldsScreen> screen;
};

// One key pressed under one rule; start and focusAfter are object names from FieldsScreen.
struct KeyCase
{
    const char *name;
    FocusMove mode;
    const char *start;
    Qt::Key key;
    const char *focusAfter;
};

// Lets gtest print a case by its name in failure messages.
std::ostream &operator<<(std::ostream &os, const KeyCase &c) { return os << c.name; }

class ScreenKeyTest : public ScreenTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ScreenKeyTest, MovesFocusByTheScreensRule)
{
    const KeyCase &c = GetParam();
    open(c.mode);
    focusOn(child<QWidget>(screen.get(), QString::fromLatin1(c.start)));
    vetra::test::press(c.key);
    EXPECT_EQ(focusName(), QString::fromLatin1(c.focusAfter));
    EXPECT_TRUE(screen->isVisible());
}

// Under EnterMovesFocus only Return and keypad Enter move, and the memo keeps Enter. Under
// NavegaCampos, Down and Up also move in line edits but stay inside combos and date pickers, where
// they change the value. None moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScreenKeyTest,
    ::testing::Values(
        KeyCase{"EnterInEditMoves", FocusMove::EnterMovesFocus, "edtNome", Qt::Key_Return, "cmbTipo"},
        KeyCase{"KeypadEnterInEditMoves", FocusMove::EnterMovesFocus, "edtNome", Qt::Key_Enter, "cmbTipo"},
        KeyCase{"EnterInComboMoves", FocusMove::EnterMovesFocus, "cmbTipo", Qt::Key_Return, "edtData"},
        KeyCase{"EnterInDateEditMoves", FocusMove::EnterMovesFocus, "edtData", Qt::Key_Return, "dtpDia"},
        KeyCase{"EnterInDatePickerMoves", FocusMove::EnterMovesFocus, "dtpDia", Qt::Key_Return, "mmoObs"},
        KeyCase{"DownDoesNotMoveOnEnterScreens", FocusMove::EnterMovesFocus, "edtNome", Qt::Key_Down, "edtNome"},
        KeyCase{"EnterInMemoStays", FocusMove::EnterMovesFocus, "mmoObs", Qt::Key_Return, "mmoObs"},
        KeyCase{"NavegaEnterInEditMoves", FocusMove::NavegaCampos, "edtNome", Qt::Key_Return, "cmbTipo"},
        KeyCase{"NavegaDownInEditMoves", FocusMove::NavegaCampos, "edtNome", Qt::Key_Down, "cmbTipo"},
        KeyCase{"NavegaUpInEditMovesBack", FocusMove::NavegaCampos, "edtData", Qt::Key_Up, "cmbTipo"},
        KeyCase{"NavegaEnterInComboMoves", FocusMove::NavegaCampos, "cmbTipo", Qt::Key_Return, "edtData"},
        KeyCase{"NavegaDownInComboStays", FocusMove::NavegaCampos, "cmbTipo", Qt::Key_Down, "cmbTipo"},
        KeyCase{"NavegaUpInComboStays", FocusMove::NavegaCampos, "cmbTipo", Qt::Key_Up, "cmbTipo"},
        KeyCase{"NavegaEnterInDatePickerMoves", FocusMove::NavegaCampos, "dtpDia", Qt::Key_Return, "mmoObs"},
        KeyCase{"NavegaDownInDatePickerStays", FocusMove::NavegaCampos, "dtpDia", Qt::Key_Down, "dtpDia"},
        KeyCase{"NavegaUpInDatePickerStays", FocusMove::NavegaCampos, "dtpDia", Qt::Key_Up, "dtpDia"},
        KeyCase{"NoRuleEnterStays", FocusMove::None, "edtNome", Qt::Key_Return, "edtNome"}),
    [](const ::testing::TestParamInfo<KeyCase> &p) { return std::string(p.param.name); });

TEST_F(ScreenTest, EnterThatMovesNeverReachesTheField)
{
    open(FocusMove::EnterMovesFocus);
    QSignalSpy returns(screen->nome, &QLineEdit::returnPressed);
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    // No returnPressed: the Enter that moved the focus was taken before the field saw it.
    EXPECT_EQ(returns.count(), 0);

    // Without a rule the same key does reach the field.
    screen->setFocusMove(FocusMove::None);
    // The rule changes on the live screen, without rebuilding it.
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), screen->nome);
}

TEST_F(ScreenTest, UpAndDownInAComboOrADatePickerChangeItsValueUnderNavegaCampos)
{
    open(FocusMove::NavegaCampos);
    focusOn(screen->tipo);
    ASSERT_EQ(screen->tipo->currentIndex(), 0);
    vetra::test::press(screen->tipo, Qt::Key_Down);
    EXPECT_EQ(screen->tipo->currentIndex(), 1);
    vetra::test::press(screen->tipo, Qt::Key_Down);
    EXPECT_EQ(screen->tipo->currentIndex(), 2);
    vetra::test::press(screen->tipo, Qt::Key_Up);
    EXPECT_EQ(screen->tipo->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), screen->tipo);

    // So do they in a date picker: they change its day.
    focusOn(screen->dia);
    vetra::test::press(screen->dia, Qt::Key_Up);
    // Up adds one day to 15 December 2026, giving the 16th; two Downs then give the 14th.
    EXPECT_EQ(screen->dia->date(), QDate(2026, 12, 16));
    vetra::test::press(screen->dia, Qt::Key_Down);
    vetra::test::press(screen->dia, Qt::Key_Down);
    EXPECT_EQ(screen->dia->date(), QDate(2026, 12, 14));
    EXPECT_EQ(QApplication::focusWidget(), screen->dia);
}

TEST_F(ScreenTest, MemoKeepsEnterAsNewLineUnlessOptedIn)
{
    open(FocusMove::EnterMovesFocus);
    focusOn(screen->obs);
    vetra::test::type(screen->obs, "a");
    vetra::test::press(screen->obs, Qt::Key_Return);
    vetra::test::type(screen->obs, "b");
    EXPECT_EQ(screen->obs->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), screen->obs);

    // setMovesFocus opts in one widget: Enter then moves on to bitOk, the next in tab order,
    // without adding a line.
    FocusNavigator::setMovesFocus(screen->obs, true);
    vetra::test::press(screen->obs, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen->ok);
    EXPECT_EQ(screen->obs->toPlainText(), QStringLiteral("a\nb"));
}

TEST_F(ScreenTest, AFieldOptedOutKeepsItsEnter)
{
    open(FocusMove::NavegaCampos);
    // Opting nome out under NavegaCampos gives it back both Enter and Down: returnPressed fires
    // once and the focus stays.
    FocusNavigator::setMovesFocus(screen->nome, false);
    QSignalSpy returns(screen->nome, &QLineEdit::returnPressed);
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    vetra::test::press(screen->nome, Qt::Key_Down);
    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), screen->nome);
}

TEST_F(ScreenTest, EnterInAFieldNeverPressesAButton)
{
    for (FocusMove mode : {FocusMove::None, FocusMove::EnterMovesFocus, FocusMove::NavegaCampos}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Built on the stack for each mode instead of through open, so the extra button can be
        // added before the screen is shown.
        FieldsScreen s(mode);
        // Made without the helper, this one auto-defaults and becomes the dialog's default.
        auto *plain = new QPushButton(QStringLiteral("Plain"), &s);
        s.layout()->addWidget(plain);
        QSignalSpy okClicks(s.ok, &QPushButton::clicked);
        QSignalSpy plainClicks(plain, &QPushButton::clicked);
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
        // bitOk is neither auto-default nor the default, while the plain button is the default, so
        // a zero count for plain shows that no Enter reached the dialog's default button.
        EXPECT_FALSE(s.ok->autoDefault());
        EXPECT_FALSE(s.ok->isDefault());
        EXPECT_TRUE(plain->isDefault());

        for (QWidget *field : {static_cast<QWidget *>(s.nome), static_cast<QWidget *>(s.tipo),
                               static_cast<QWidget *>(s.data)}) {
            focusOn(field);
            vetra::test::press(field, Qt::Key_Return);
        }
        // The memo, opted in, hands the focus to bitOk, which Enter must not click on the way.
        FocusNavigator::setMovesFocus(s.obs, true);
        focusOn(s.obs);
        vetra::test::press(s.obs, Qt::Key_Return);
        EXPECT_EQ(okClicks.count(), 0);
        EXPECT_EQ(plainClicks.count(), 0);
        EXPECT_TRUE(s.isVisible());
    }
}

TEST_F(ScreenTest, EnterOnAFocusedButtonClicksIt)
{
    open(FocusMove::EnterMovesFocus);
    QSignalSpy clicks(screen->ok, &QPushButton::clicked);
    focusOn(screen->ok);
    vetra::test::press(screen->ok, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    // The Enter on bitSair must click only bitSair, so bitOk's count stays at one.
    screen->ok->setEnabled(false);
    screen->sair->setFocus();
    vetra::test::press(screen->sair, Qt::Key_Return);   // bitSair has no handler here
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ScreenTest, EscClosesNothingUnlessTheScreenNamesACancelButton)
{
    open(FocusMove::EnterMovesFocus);
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());

    QSignalSpy sair(screen->sair, &QPushButton::clicked);
    // Once a cancel button is named, Esc from a field clicks it; the screen stays up because
    // closing is left to that button's handler.
    screen->setCancelButton(screen->sair);
    vetra::test::press(screen->nome, Qt::Key_Escape);
    EXPECT_EQ(sair.count(), 1);
    EXPECT_TRUE(screen->isVisible());   // closing is bitSair's own business
}

TEST_F(ScreenTest, FocusMovesOnlyWithinItsOwnWindow)
{
    open(FocusMove::EnterMovesFocus);
    // Modal over the screen, as the boxes a screen opens are: a window behind a modal one gets no keys.
    QDialog other;
    other.setModal(true);
    auto *edit = new QLineEdit(&other);
    new QLineEdit(&other);
    QSignalSpy returns(edit, &QLineEdit::returnPressed);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    vetra::test::press(edit, Qt::Key_Return);
    // The other dialog is not a Screen, so its Enter reaches the line edit and the focus stays
    // where it was.
    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(ScreenTest, StatusBarPanels)
{
    open(FocusMove::None);
    ASSERT_NE(screen->statusBar(), nullptr);
    EXPECT_EQ(screen->statusBar()->objectName(), QStringLiteral("stbStatus"));
    // Indexes 3 and -1 are outside the three panels and are ignored, and no label is added for
    // them.
    screen->setStatusPanel(0, QStringLiteral("KOLVA"));
    screen->setStatusPanel(2, QStringLiteral("Inquérito 2024"));
    screen->setStatusPanel(3, QStringLiteral("ignored"));
    screen->setStatusPanel(-1, QStringLiteral("ignored"));
    EXPECT_EQ(screen->statusPanel(0), QStringLiteral("KOLVA"));
    // An unset panel and an index out of range both read as an empty string.
    EXPECT_EQ(screen->statusPanel(1), QString());
    EXPECT_EQ(child<QLabel>(screen.get(), QStringLiteral("stbStatusPanel2"))->text(), QStringLiteral("Inquérito 2024"));
    EXPECT_EQ(screen->statusPanel(3), QString());
    EXPECT_EQ(screen->statusBar()->findChildren<QLabel *>().size(), 3);
}

TEST_F(ScreenTest, FieldsAreNamedForAccessibility)
{
    open(FocusMove::None);
    EXPECT_TRUE(screen->isModal());
    auto *label = child<QLabel>(screen.get(), QStringLiteral("lblNome"));
    EXPECT_EQ(label->buddy(), screen->nome);
    const auto nameOf = [](QWidget *w) {
        // Reads the name as assistive technology sees it, through the widget's accessible
        // interface.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    // nome takes its accessible name from its buddy label, without the ampersand.
    EXPECT_EQ(nameOf(screen->nome), QStringLiteral("Nome:"));
    EXPECT_EQ(nameOf(screen->data), QStringLiteral("Data"));
    // Qt's own interface on Linux would name a combo box by its current item.
    EXPECT_EQ(screen->tipo->accessibleName(), QStringLiteral("Tipo"));
    ASSERT_GE(screen->tipo->currentIndex(), 0);
    EXPECT_EQ(nameOf(screen->tipo), QStringLiteral("Tipo"));

    // Alt+N reaches the labelled field.
    focusOn(screen->ok);
    // Alt+N triggers the mnemonic of the &Nome label, which puts the focus on its buddy.
    vetra::test::press(screen.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), screen->nome);
}

// A screen whose field reports its end to a slot of the screen's own class, as the screens do.
class EditingScreen : public Screen
{
public:
    // Sets gone in its destructor; fieldLeft records whether editingFinished reached the slot
    // after that, which is what ScreenDestruction checks.
    EditingScreen(bool &gone, bool &slotAfterGone)
        : m_gone(gone)
        , m_slotAfterGone(slotAfterGone)
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        connect(edit, &QLineEdit::editingFinished, this, &EditingScreen::fieldLeft);
    }
    ~EditingScreen() override { m_gone = true; }
    QLineEdit *edit = nullptr;

private:
    // Once true, stays true, so a later call cannot hide an earlier late one.
    void fieldLeft() { m_slotAfterGone = m_slotAfterGone || m_gone; }
    bool &m_gone;
    bool &m_slotAfterGone;
};

// ---- Keys and checks declared per field ---------------------------------------------------------

struct EnterCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool runs;
};

std::ostream &operator<<(std::ostream &os, const EnterCase &c) { return os << c.name; }

class ScreenEnterTest : public ScreenTest, public ::testing::WithParamInterface<EnterCase>
{
};

TEST_P(ScreenEnterTest, EnterDeclaredOnAFieldRunsInsteadOfMoving)
{
    const EnterCase &c = GetParam();
    open(FocusMove::EnterMovesFocus);
    int runs = 0;
    // The declared action replaces the move: the focus stays on nome, and when the action ran the
    // field got no returnPressed.
    screen->onEnter(screen->nome, [&runs] { ++runs; });
    QSignalSpy returns(screen->nome, &QLineEdit::returnPressed);
    focusOn(screen->nome);
    vetra::test::press(screen->nome, c.key, c.modifiers);
    EXPECT_EQ(runs, c.runs ? 1 : 0);
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));
    if (c.runs) {
        EXPECT_EQ(returns.count(), 0) << "the key went on to the field";
    }
}

// Shift+Return and keypad Enter still count as Enter, while Ctrl+Return and Space do not, so the
// action stays silent.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScreenEnterTest,
    ::testing::Values(EnterCase{"Return", Qt::Key_Return, Qt::NoModifier, true},
                      EnterCase{"Enter", Qt::Key_Enter, Qt::NoModifier, true},
                      EnterCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
                      EnterCase{"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, true},
                      EnterCase{"CtrlReturnIsNoEnter", Qt::Key_Return, Qt::ControlModifier, false},
                      EnterCase{"TabIsNoEnter", Qt::Key_Space, Qt::NoModifier, false}),
    [](const ::testing::TestParamInfo<EnterCase> &p) { return std::string(p.param.name); });

TEST(ScreenIsEnter, AcceptsReturnAndBothEntersOnly)
{
    // isEnter is static and takes a bare event, so no widget is needed.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods) {
        const QKeyEvent event(QEvent::KeyPress, key, mods);
        return Screen::isEnter(&event);
    };
    EXPECT_TRUE(press(Qt::Key_Return, Qt::NoModifier));
    EXPECT_TRUE(press(Qt::Key_Enter, Qt::NoModifier));
    EXPECT_TRUE(press(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_FALSE(press(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_FALSE(press(Qt::Key_Space, Qt::NoModifier));
}

TEST_F(ScreenTest, EnterCheckMovesOnOnlyWhenItPasses)
{
    open(FocusMove::EnterMovesFocus);
    bool pass = false;
    int checks = 0;
    // The check runs on every Enter, and a false keeps the focus in the field.
    screen->onEnterCheck(screen->nome, [&] {
        ++checks;
        return pass;
    });
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));

    pass = true;
    // Keypad Enter goes through the same check, and a pass moves on.
    vetra::test::press(screen->nome, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
}

TEST_F(ScreenTest, EnterCheckMovesOnEvenWhereTheScreenHasNoFocusRule)
{
    open(FocusMove::None);
    // A passing check moves on even under FocusMove::None, where a plain Enter stays.
    screen->onEnterCheck(screen->nome, [] { return true; });
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
}

TEST_F(ScreenTest, KeyDeclaredOnAFieldRunsThereOnly)
{
    open(FocusMove::EnterMovesFocus);
    int downs = 0;
    screen->onKey(screen->nome, Qt::Key_Down, [&downs] { ++downs; });
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Down);
    // onKey matches the key only without modifiers, so Alt+Down does not run it.
    vetra::test::press(screen->nome, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(downs, 1);
    // Other keys keep their work: Enter still moves on.
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
    // tipo declares nothing, so Down there is the combo's own.
    vetra::test::press(screen->tipo, Qt::Key_Down);
    EXPECT_EQ(downs, 1);
}

TEST_F(ScreenTest, AnyKeyDeclaredOnAFieldTakesEveryPlainKeyThereEnterIncluded)
{
    open(FocusMove::EnterMovesFocus);
    int struck = 0;
    // onAnyKey takes every plain key, Enter included, while Ctrl+A leaves the count at four.
    screen->onAnyKey(screen->nome, [&struck] { ++struck; });
    focusOn(screen->nome);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space})
        vetra::test::press(screen->nome, key);
    EXPECT_EQ(struck, 4);
    // The field never saw them, and Enter did not move on.
    EXPECT_TRUE(screen->nome->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));
    vetra::test::press(screen->nome, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(struck, 4);
    // Other fields keep their keys.
    focusOn(screen->tipo);
    vetra::test::press(screen->tipo, Qt::Key_Return);
    EXPECT_EQ(struck, 4);
    EXPECT_EQ(focusName(), QStringLiteral("edtData"));
}

TEST_F(ScreenTest, KeyReleasedRunsOnEveryReleaseOnceTheFieldTookTheKey)
{
    open(FocusMove::EnterMovesFocus);
    QStringList seen;
    // The handler runs after the field took the key, so it sees the text already changed: a, ab,
    // then a after Backspace.
    screen->onKeyReleased(screen->nome, [&](const QKeyEvent *) { seen << screen->nome->text(); });
    focusOn(screen->nome);
    vetra::test::type(screen->nome, "ab");
    vetra::test::press(screen->nome, Qt::Key_Backspace);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("a")}));
    // Text set by the program is no key.
    screen->nome->setText(QStringLiteral("xyz"));
    EXPECT_EQ(seen.size(), 3);
    focusOn(screen->tipo);
    vetra::test::press(screen->tipo, Qt::Key_Down);
    EXPECT_EQ(seen.size(), 3);
    // The key still does its own work: Enter moves on.
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
}

TEST_F(ScreenTest, KeyPressHandlerSeesEveryKeyFirstAndTakesOnlyWhatItSays)
{
    open(FocusMove::EnterMovesFocus);
    QList<int> seen;
    // Takes digits and Ctrl+D; lets everything else through to the field and the focus moves.
    screen->onKeyPress(screen->nome, [&seen](const QKeyEvent *key) {
        // QTest presses the modifier key itself first.
        if (key->key() != Qt::Key_Control)
            seen << key->key();
        // Returning true takes the key: digits and Ctrl+D never reach the field, so typing a1b2
        // leaves ab.
        return (key->text().size() == 1 && key->text().at(0).isDigit())
               || (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier);
    });
    int downs = 0;
    screen->onKey(screen->nome, Qt::Key_Down, [&downs] { ++downs; });
    focusOn(screen->nome);
    vetra::test::type(screen->nome, "a1b2");
    EXPECT_EQ(screen->nome->text(), QStringLiteral("ab"));
    vetra::test::press(screen->nome, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(screen->nome->text(), QStringLiteral("ab"));
    vetra::test::press(screen->nome, Qt::Key_Down);
    EXPECT_EQ(downs, 1);
    // Down reaches the press handler first and, let through, still runs the onKey action.
    EXPECT_EQ(seen, (QList<int>{Qt::Key_A, Qt::Key_1, Qt::Key_B, Qt::Key_2, Qt::Key_D, Qt::Key_Down}));
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
    // Another field's keys are not its business.
    const qsizetype before = seen.size();
    vetra::test::press(screen->tipo, Qt::Key_1);
    // The handler is bound to nome only, so a key pressed in tipo adds nothing to seen.
    EXPECT_EQ(seen.size(), before);
}

TEST_F(ScreenTest, FocusInRunsEachTimeTheFieldTakesTheFocus)
{
    open(FocusMove::EnterMovesFocus);
    int entered = 0;
    // Each gain of focus counts, through Enter or setFocus alike; focusing nome alone does not
    // count for tipo.
    screen->onFocusIn(screen->tipo, [&entered] { ++entered; });
    focusOn(screen->nome);
    EXPECT_EQ(entered, 0);
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    focusOn(screen->nome);
    focusOn(screen->tipo);
    EXPECT_EQ(entered, 2);
}

TEST_F(ScreenTest, LeaveCheckThatFailsBringsTheFocusBack)
{
    open(FocusMove::EnterMovesFocus);
    bool pass = false;
    QStringList checked;
    screen->onLeave(screen->nome, [&] {
        checked << QStringLiteral("nome");
        return pass;
    });
    // The field the focus went to loses it again when the check fails: that is no leaving.
    screen->onLeave(screen->tipo, [&] {
        checked << QStringLiteral("tipo");
        return true;
    });
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Tab);
    // The failing check brings the focus back to nome, and tipo's own check does not run even
    // though tipo briefly had the focus.
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));
    EXPECT_EQ(checked, QStringList{QStringLiteral("nome")});

    pass = true;
    vetra::test::press(screen->nome, Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
    // With pass set, the check runs a second time and lets the focus go on to tipo.
    EXPECT_EQ(checked, (QStringList{QStringLiteral("nome"), QStringLiteral("nome")}));
}

// A notice shown as a field is left is about that field: once it is answered the focus is back
// there, unless the check sent it elsewhere itself, and the control it was going to was not left
// (its own check did not run). With nothing said, or a question asked (the answer takes the user
// on), the focus goes on. Enter then moves on from the field. The same through the recorder and
// through a real box answered on screen, which also gives the keyboard back to the screen.
TEST_F(ScreenTest, AMessageShownAsAFieldIsLeftBringsTheFocusBackThere)
{
    struct Case
    {
        const char *what;
        bool watcher; // a focus-out watcher rather than a leaving check
        bool tell;
        bool ask; // a question rather than a notice
        bool pass;
        bool sendOn; // the check puts the focus on edtData itself
        const char *focusAfter;
    };
    const Case cases[] = {
        {"a check that passes after telling", false, true, false, true, false, "edtNome"},
        {"a check that fails after telling", false, true, false, false, false, "edtNome"},
        {"a check that says nothing", false, false, false, true, false, "cmbTipo"},
        {"a check that asks", false, true, true, true, false, "cmbTipo"},
        {"a check that sends the focus on itself", false, true, false, true, true, "edtData"},
        {"a focus-out watcher that tells", true, true, false, true, false, "edtNome"},
    };
    // Each case runs twice, first with the recorder and then with a real box; open rebuilds the
    // screen each time.
    for (const bool onScreen : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onScreen ? ", box on screen" : ", recorder"));
            open(FocusMove::EnterMovesFocus);
            std::optional<vetra::test::MessageRecorder> recorder;
            if (!onScreen)
                recorder.emplace();
            int boxes = 0;
            // Answers a real box from the keyboard, with Space on Ok or, for a question, on Yes,
            // so the focus comes back from the box as after a typed answer; with the recorder no
            // box appears.
            vetra::test::ModalWatch answer([&boxes](QWidget *window) {
                if (auto *box = qobject_cast<QMessageBox *>(window)) {
                    ++boxes;
                    // Answered from the keyboard, as the focus then goes back from the box.
                    vetra::test::press(box->button(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes),
                                       Qt::Key_Space);
                }
            });
            // With the recorder, the question needs its Yes scripted; on screen the watch presses
            // it.
            if (recorder && c.ask)
                recorder->answer(QMessageBox::Yes);
            // Tells the first time only: the field is then put right.
            int told = 0;
            const auto check = [&]() -> bool {
                if (!c.tell || told > 0)
                    return true;
                ++told;
                if (c.ask)
                    messages().confirm(QStringLiteral("O nome não confere. Continua?"), screen.get());
                else
                    messages().info(QStringLiteral("O nome não confere."), screen.get());
                if (c.sendOn)
                    screen->data->setFocus(Qt::OtherFocusReason);
                return c.pass;
            };
            // A focus-out watcher cannot refuse the leave, so only its notice brings the focus
            // back.
            if (c.watcher)
                screen->onFocusOut(screen->nome, [&check] { check(); });
            else
                screen->onLeave(screen->nome, check);
            int tipoLeft = 0;
            screen->onLeave(screen->tipo, [&tipoLeft] {
                ++tipoLeft;
                return true;
            });
            focusOn(screen->nome);
            vetra::test::press(screen->nome, Qt::Key_Return);
            // After a real box, the screen must be active again before the focus is read.
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
            EXPECT_EQ(told, c.tell ? 1 : 0);
            // One box per notice on screen, and none with the recorder.
            EXPECT_EQ(boxes, onScreen ? told : 0);
            EXPECT_EQ(focusName(), QString::fromLatin1(c.focusAfter));
            // tipo is never left in any case: a return to nome does not count as tipo's leave, and
            // sendOn goes straight to edtData.
            EXPECT_EQ(tipoLeft, 0);
            // Where the focus came back, the next Enter moves on without a new notice, because
            // told is already 1.
            if (focusName() == QLatin1String("edtNome")) {
                vetra::test::press(screen->nome, Qt::Key_Return);
                EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
                EXPECT_EQ(told, 1);
            }
        }
    }
}

// A field that tells the same each time it is left keeps no one in it: left again untouched, the
// focus goes on (the notice is told again); touched in between, the focus comes back again.
TEST_F(ScreenTest, AFieldLeftAgainUntouchedAfterANoticeLetsTheFocusGo)
{
    open(FocusMove::EnterMovesFocus);
    vetra::test::MessageRecorder recorder;
    // The check always passes yet tells each time, so whether the field was touched alone decides
    // if the focus comes back.
    screen->onLeave(screen->nome, [this] {
        messages().info(QStringLiteral("Nome não encontrado."), screen.get());
        return true;
    });
    focusOn(screen->nome);
    // Tab after the first notice lands back in nome; Tab again, untouched, goes on to tipo with a
    // second notice.
    vetra::test::press(screen->nome, Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));
    vetra::test::press(screen->nome, Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
    EXPECT_EQ(recorder.texts().size(), 2);

    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));
    // Typing X touches the field, so the next notice brings the focus back again, and the third
    // Enter, untouched, goes on: five notices in all.
    vetra::test::press(screen->nome, Qt::Key_X);
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));
    vetra::test::press(screen->nome, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
    EXPECT_EQ(recorder.texts().size(), 5);
}

TEST_F(ScreenTest, NoLeavingTowardsSkippedControlsDisabledFieldsOrOtherWindows)
{
    open(FocusMove::EnterMovesFocus);
    int checks = 0;
    // The list of controls in the last argument are ones the focus may go to without a leave, so
    // going to bitSair runs no check.
    screen->onLeave(screen->nome, [&checks] {
        ++checks;
        return false;
    }, {screen->sair});

    focusOn(screen->nome);
    screen->sair->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(focusName(), QStringLiteral("bitSair"));

    focusOn(screen->nome);
    // Disabling the focused field moves the focus away, but that is no leave either.
    screen->nome->setEnabled(false);
    EXPECT_NE(focusName(), QStringLiteral("edtNome"));
    screen->nome->setEnabled(true);

    // The focus going nowhere is no move to another control either.
    focusOn(screen->nome);
    screen->nome->clearFocus();

    focusOn(screen->nome);
    // Activating another window takes the focus out of the screen without running a leaving check.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(checks, 0);

    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // A mouse move to bitOk inside the screen is a leave: the failing check runs once and brings
    // the focus back to nome.
    screen->ok->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(focusName(), QStringLiteral("edtNome"));
}

TEST_F(ScreenTest, WatchersSeeKeysAndFocusAndTakeNothingFromTheField)
{
    open(FocusMove::EnterMovesFocus);
    QStringList seen;
    screen->onKeyPress(screen->nome, [&seen](const QKeyEvent *key) {
        // QKeySequence turns the key code into a name such as A or Down for the expected list.
        seen << QStringLiteral("press ") + QKeySequence(key->key()).toString();
        return false;
    });
    screen->onKeyReleased(screen->nome, [&seen](const QKeyEvent *key) {
        seen << QStringLiteral("release ") + QKeySequence(key->key()).toString();
    });
    screen->onFocusIn(screen->nome, [&seen] { seen << QStringLiteral("in"); });
    screen->onFocusOut(screen->nome, [&seen] { seen << QStringLiteral("out"); });
    screen->onLeave(screen->nome, [&seen] {
        seen << QStringLiteral("leave");
        return true;
    });
    screen->onKey(screen->nome, Qt::Key_Down, [&seen] { seen << QStringLiteral("down"); });

    focusOn(screen->tipo);
    // Cleared after focusing tipo, so that only what follows the next focus on nome is recorded.
    seen.clear();
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_A);
    vetra::test::press(screen->nome, Qt::Key_Down);
    // The field still took its letter; the declared key still ran, after the watcher.
    EXPECT_EQ(screen->nome->text(), QStringLiteral("a"));
    vetra::test::press(screen->nome, Qt::Key_Tab);
    // Focus-out is seen before the leave check, and the press watcher before the Down action.
    EXPECT_EQ(focusName(), QStringLiteral("cmbTipo"));
    // Tab's release goes where the focus is by then, as the window system sends it.
    EXPECT_EQ(seen, (QStringList{"in", "press A", "release A", "press Down", "down", "release Down", "press Tab",
                                 "out", "leave"}));

    // Another window coming up is a focus-out for the watcher, though no leaving.
    focusOn(screen->nome);
    seen.clear();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Only out is seen: switching windows tells the watcher but runs no leaving check.
    EXPECT_EQ(seen, QStringList{"out"});
}

TEST_F(ScreenTest, AFieldDeletedAfterDeclaringItsKeysLeavesTheOthersWorking)
{
    open(FocusMove::EnterMovesFocus);
    int gone = 0;
    int kept = 0;
    auto *extra = new QLineEdit(screen.get());
    extra->setObjectName(QStringLiteral("edtExtra"));
    screen->layout()->addWidget(extra);
    extra->show();
    // These declarations on extra must go when extra is deleted while it has the focus.
    screen->onEnter(extra, [&gone] { ++gone; });
    screen->onLeave(extra, [&gone] {
        ++gone;
        return false;
    });
    screen->onEnter(screen->nome, [&kept] { ++kept; });
    focusOn(extra);
    delete extra;

    // A new field built where the old one was gets none of its declarations.
    auto *next = new QLineEdit(screen.get());
    screen->layout()->addWidget(next);
    next->show();
    focusOn(next);
    vetra::test::press(next, Qt::Key_Return);
    focusOn(screen->nome);
    vetra::test::press(screen->nome, Qt::Key_Return);
    // gone stays 0: neither extra's Enter action nor its failing leave check ran, while nome's
    // declaration still works.
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(kept, 1);
}

class ShowingScreen : public Screen
{
public:
    ShowingScreen()
    {
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("tlbAcoes"));
        // Thirty actions make the tool bar wider than the 200 pixels given to resize, so the
        // screen widens when it is laid out.
        for (int i = 0; i < 30; ++i)
            bar->addAction(QStringLiteral("Ação %1").arg(i));
        layout->addWidget(bar);
        resize(200, 100);
    }
    int shown = 0;
    int widthWhenShown = 0;

protected:
    // Counts its calls and records the width at the moment of each.
    void firstShown() override
    {
        ++shown;
        widthWhenShown = width();
    }
};

TEST(ScreenFirstShown, RunsOnceAfterTheFirstSizeAcrossHideAndShow)
{
    ShowingScreen screen;
    EXPECT_EQ(screen.shown, 0);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(screen.shown, 1);
    // Called once the screen has its final width, not at the initial 200.
    EXPECT_GT(screen.widthWhenShown, 200) << "ran before the screen widened for its tool bar";
    screen.hide();
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    screen.hide();
    screen.setVisible(true);
    // Hiding and showing again, by show or by setVisible, never calls it a second time.
    EXPECT_EQ(screen.shown, 1);
}

// Destroyed while shown: QDialog hides the window after the screen's class is gone, and the
// field's focus-out must not call into what is left of it.
TEST(ScreenDestruction, AFieldLeftWhileTheScreenIsDestroyedReachesNoSlotOfIt)
{
    bool gone = false;
    bool slotAfterGone = false;
    auto *screen = new EditingScreen(gone, slotAfterGone);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->edit->setFocus();
    vetra::test::type(screen->edit, QStringLiteral("abc"));
    ASSERT_EQ(QApplication::focusWidget(), screen->edit);
    // Deleting while the field has the focus makes it lose that focus as the dialog hides;
    // slotAfterGone staying false shows that the resulting editingFinished never reached fieldLeft
    // after ~EditingScreen had run.
    delete screen;
    EXPECT_TRUE(gone);
    EXPECT_FALSE(slotAfterGone);
}

} // namespace
