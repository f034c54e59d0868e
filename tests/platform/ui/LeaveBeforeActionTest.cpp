// An action leaves the field being typed in as Tab would before it runs, however it was started: a
// click on a button that takes the focus, a tool bar's button, a shortcut, Enter. What the leaving
// works out is current when the action reads it; a leaving that refuses stops the action, with the
// focus in the field and its text selected for a retype. An error raised while a field is left
// brings the focus back to it.

#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace vetra::ui;

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace leave_before_action {

enum class Made { LineEdit, MaskedDate, Picker };

// One field with a leaving check that works a value out of it (as a week from a date) and refuses a
// value it does not take; Gravar on the tool bar (Ctrl+G), on a button that takes the focus and on
// one that takes none; Cancelar on the tool bar. Enter moves the focus, so Enter in the field goes
// to the button that takes the focus, the next control in the tab order.
class ActionScreen : public Screen
{
public:
    explicit ActionScreen(Made kind)
    {
        setObjectName(QStringLiteral("frmAction"));
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QToolBar(this);
        layout->addWidget(bar);
        switch (kind) {
        case Made::LineEdit:
            field = makeField<QLineEdit>(QStringLiteral("edtNome"), QStringLiteral("Nome"));
            break;
        case Made::MaskedDate:
            field = makeField<DateEdit>(QStringLiteral("edtData"), QStringLiteral("Data"));
            break;
        case Made::Picker:
            field = makeField<DatePicker>(QStringLiteral("dtpDia"), QStringLiteral("Dia"));
            break;
        }
        layout->addWidget(field);
        gravar = makeButton(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"));
        layout->addWidget(gravar);
        aplicar = makeButton(QStringLiteral("btnAplicar"), QStringLiteral("Aplicar"));
        aplicar->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(aplicar);
        actGravar = bar->addAction(QStringLiteral("Gravar"));
        actGravar->setObjectName(QStringLiteral("actGravar"));
        actGravar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        actCancelar = bar->addAction(QStringLiteral("Cancelar"));
        actCancelar->setObjectName(QStringLiteral("actCancelar"));
        connect(actGravar, &QAction::triggered, this, [this] { save(); });
        connect(gravar, &QPushButton::clicked, this, [this] { save(); });
        connect(aplicar, &QPushButton::clicked, this, [this] { save(); });
        connect(actCancelar, &QAction::triggered, this, [this] { log << QStringLiteral("cancelado"); });
        onLeave(field, [this] {
            const QString value = text();
            log << QStringLiteral("saiu ") + value;
            if (value == refused)
                return refuse(field, QStringLiteral("Valor inválido!"));
            workedOut = value;
            return true;
        });
        setFocusMove(FocusMove::EnterMovesFocus);
        resize(400, 200);
    }

    QString text() const
    {
        if (auto *picker = qobject_cast<DatePicker *>(field))
            return picker->date().toString(QStringLiteral("dd/MM/yyyy"));
        return static_cast<QLineEdit *>(field)->text();
    }

    void save()
    {
        log << QStringLiteral("gravou ") + workedOut;
        if (thenTell)
            thenTell(*this);
    }

    using Screen::refuse;


    QWidget *field = nullptr;
    QPushButton *gravar;
    QPushButton *aplicar;
    QAction *actGravar;
    QAction *actCancelar;
    QString refused;
    QString workedOut;
    QStringList log;
    // A box the action ends in, if any.
    std::function<void(ActionScreen &)> thenTell;
};

struct FieldKind
{
    const char *name;
    Made kind;
    const char *keysRefused;
    QString refused;
    const char *keysTaken;
    QString taken;
};

const FieldKind kKinds[] = {
    {"a line edit", Made::LineEdit, "ERRADO", QStringLiteral("ERRADO"), "CERTO", QStringLiteral("CERTO")},
    {"a masked date", Made::MaskedDate, "31122020", QStringLiteral("31/12/2020"), "03032026", QStringLiteral("03/03/2026")},
    {"a picker", Made::Picker, "31122020", QStringLiteral("31/12/2020"), "03032026", QStringLiteral("03/03/2026")},
};

struct Start
{
    const char *name;
    std::function<void(ActionScreen &)> run;
};

QToolButton *toolButton(QAction *action)
{
    for (QObject *o : action->associatedObjects()) {
        if (auto *b = qobject_cast<QToolButton *>(o))
            return b;
    }
    return nullptr;
}

const Start kStarts[] = {
    {"a click on a button that takes the focus", [](ActionScreen &s) { vetra::test::click(s.gravar); }},
    {"a click on the tool bar's button", [](ActionScreen &s) { vetra::test::click(toolButton(s.actGravar)); }},
    {"a click on a button that takes no focus", [](ActionScreen &s) { vetra::test::click(s.aplicar); }},
    {"the shortcut", [](ActionScreen &) { vetra::test::press(Qt::Key_G, Qt::ControlModifier); }},
    {"the button's Alt+letter", [](ActionScreen &s) {
         vetra::test::press(Qt::Key_G, Qt::AltModifier);
         // A button's letter clicks it a moment after the key.
         EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.gravar->isDown(); }));
     }},
    {"Enter, then Enter on the button", [](ActionScreen &s) {
         vetra::test::press(Qt::Key_Return);
         if (QApplication::focusWidget() == s.gravar)
             vetra::test::press(Qt::Key_Return);
     }},
};

// Whether the whole value of field is selected, as a retype wants it: an edit's text, a picker's
// first section.
bool selectedForRetype(QWidget *field)
{
    if (auto *picker = qobject_cast<DatePicker *>(field))
        return picker->currentSectionIndex() == 0 && !picker->findChild<QLineEdit *>()->selectedText().isEmpty()
               && picker->findChild<QLineEdit *>()->selectionStart() == 0;
    auto *edit = static_cast<QLineEdit *>(field);
    return edit->selectedText() == edit->text() && !edit->text().isEmpty();
}

std::unique_ptr<ActionScreen> shown(Made kind)
{
    auto screen = std::make_unique<ActionScreen>(kind);
    screen->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    return screen;
}

} // namespace leave_before_action

using namespace leave_before_action;

TEST(LeaveBeforeAction, TheFieldIsLeftBeforeTheActionRunsAndARefusalStopsItWithTheFocusInTheField)
{
    for (const FieldKind &k : kKinds) {
        for (const Start &start : kStarts) {
            SCOPED_TRACE(std::string(k.name) + ", " + start.name);
            auto screen = shown(k.kind);
            screen->refused = k.refused;
            vetra::test::MessageRecorder recorder;

            vetra::test::type(screen->field, QString::fromLatin1(k.keysRefused));
            start.run(*screen);
            EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("Valor inválido!")});
            EXPECT_EQ(screen->log, QStringList{QStringLiteral("saiu ") + k.refused});
            EXPECT_EQ(QApplication::focusWidget(), screen->field);
            EXPECT_TRUE(selectedForRetype(screen->field));

            // The value typed at once replaces the one refused, and the same start now saves what
            // leaving it worked out.
            screen->log.clear();
            vetra::test::type(QString::fromLatin1(k.keysTaken));
            EXPECT_EQ(screen->text(), k.taken);
            start.run(*screen);
            EXPECT_EQ(screen->log, (QStringList{QStringLiteral("saiu ") + k.taken, QStringLiteral("gravou ") + k.taken}));
            EXPECT_EQ(recorder.texts().size(), 1);
        }
    }
}

TEST(LeaveBeforeAction, CancelarOnTheToolBarLeavesWithoutTheCheck)
{
    for (const FieldKind &k : kKinds) {
        SCOPED_TRACE(k.name);
        auto screen = shown(k.kind);
        screen->refused = k.refused;
        vetra::test::MessageRecorder recorder;
        vetra::test::type(screen->field, QString::fromLatin1(k.keysRefused));
        vetra::test::click(toolButton(screen->actCancelar));
        EXPECT_EQ(screen->log, QStringList{QStringLiteral("cancelado")});
        EXPECT_TRUE(recorder.texts().isEmpty());
    }
}

// A check that lost its server raises an error while the field is left: after the error box the
// focus is back in the field, its text selected, and the control the focus was going to is
// neither left nor changed.
TEST(LeaveBeforeAction, AnErrorRaisedWhileAFieldIsLeftBringsTheFocusBackToIt)
{
    for (const FieldKind &k : kKinds) {
        SCOPED_TRACE(k.name);
        ActionScreen screen(k.kind);
        auto *next = new QLineEdit(&screen);
        next->setObjectName(QStringLiteral("edtDepois"));
        next->setText(QStringLiteral("LICENCA 1"));
        screen.layout()->addWidget(next);
        QWidget::setTabOrder(screen.field, next);
        bool nextLeft = false;
        FieldHooks::of(&screen).onLeave(next, [&nextLeft] {
            nextLeft = true;
            return true;
        });
        bool lost = true;
        FieldHooks::of(&screen).onLeave(screen.field, [&lost] {
            if (lost)
                throw std::runtime_error("Não foi possível comunicar-se com o servidor de banco de dados.");
            return true;
        });
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        vetra::test::MessageRecorder recorder;

        vetra::test::type(screen.field, QString::fromLatin1(k.keysRefused));
        vetra::test::press(Qt::Key_Tab);
        EXPECT_EQ(recorder.texts(),
                  QStringList{QStringLiteral("Não foi possível comunicar-se com o servidor de banco de dados.")});
        EXPECT_EQ(QApplication::focusWidget(), screen.field);
        EXPECT_TRUE(selectedForRetype(screen.field));
        EXPECT_FALSE(nextLeft);

        lost = false;
        vetra::test::type(QString::fromLatin1(k.keysTaken));
        EXPECT_EQ(screen.text(), k.taken);
        EXPECT_EQ(next->text(), QStringLiteral("LICENCA 1"));

        // The same from a shortcut: the error stops the action too.
        lost = true;
        screen.log.clear();
        vetra::test::press(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), screen.field);
        EXPECT_FALSE(screen.log.contains(QStringLiteral("gravou ") + k.taken));
    }
}

// Sair (Ctrl+S) on the tool bar rejects; closing asks first, as the families ask before dropping
// a record. The field's focus watcher sees every focus change, a box coming up included, and
// tells of the value it does not take, as a date's period check does.
class ClosingScreen : public ActionScreen
{
public:
    ClosingScreen()
        : ActionScreen(Made::LineEdit)
    {
        actSair = findChild<QToolBar *>()->addAction(QStringLiteral("Sair"));
        actSair->setObjectName(QStringLiteral("actSair"));
        actSair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        connect(actSair, &QAction::triggered, this, &QDialog::reject);
        FieldHooks::of(this).onFocusOut(field, [this] {
            if (text() == refused)
                messages().info(QStringLiteral("Fora da faixa!"), this);
        });
    }

    void done(int result) override
    {
        if (messages().confirm(QStringLiteral("Deseja sair?"), this))
            ActionScreen::done(result);
    }

    QAction *actSair;
};

// Closing checks no field: Sair, its shortcut and the close box go straight to the closing
// question, with the field holding a value its checks refuse; No leaves the screen as it was.
TEST(LeaveBeforeAction, ClosingChecksNoField)
{
    const std::pair<const char *, std::function<void(ClosingScreen &)>> closings[] = {
        {"Sair on the tool bar", [](ClosingScreen &s) { vetra::test::click(toolButton(s.actSair)); }},
        {"Ctrl+S", [](ClosingScreen &) { vetra::test::press(Qt::Key_S, Qt::ControlModifier); }},
        {"the close box", [](ClosingScreen &s) {
             QCloseEvent close;
             QApplication::sendEvent(s.windowHandle(), &close);
         }},
    };
    for (const auto &[name, closeIt] : closings) {
        SCOPED_TRACE(name);
        ClosingScreen screen;
        screen.refused = QStringLiteral("ERRADO");
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        vetra::test::type(screen.field, QStringLiteral("ERRADO"));
        {
            vetra::test::AnsweredBoxes boxes(QMessageBox::No);
            closeIt(screen);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Deseja sair?")});
        }
        EXPECT_TRUE(screen.log.isEmpty());
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), screen.field);
        EXPECT_EQ(screen.text(), QStringLiteral("ERRADO"));

        vetra::test::AnsweredBoxes boxes(QMessageBox::Yes);
        closeIt(screen);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Deseja sair?")});
        EXPECT_TRUE(screen.log.isEmpty());
        EXPECT_FALSE(screen.isVisible());
    }
}

// The field as the user left it when the action starts, made through the window: what the
// action's leaving works out of it, the keys typed after the box and what the field then shows.
struct LeftAs
{
    const char *name;
    Made kind;
    std::function<void(ActionScreen &)> leave;
    QString workedOut;
    const char *next;
    QString shows;
    // The caret after the leaving, where it ended an entry (as Tab would); otherwise as it was.
    QString caretAfter = {};
};

QLineEdit *lineOf(ActionScreen &s)
{
    if (auto *picker = qobject_cast<DatePicker *>(s.field))
        return picker->findChild<QLineEdit *>();
    return static_cast<QLineEdit *>(s.field);
}

// The caret, the selection and, for a picker, the section the next digit goes into.
QString caretState(ActionScreen &s)
{
    QLineEdit *edit = lineOf(s);
    QString state = QStringLiteral("caret %1, selected \"%2\"").arg(edit->cursorPosition()).arg(edit->selectedText());
    if (auto *picker = qobject_cast<DatePicker *>(s.field))
        state += QStringLiteral(", section %1").arg(picker->currentSectionIndex());
    return state;
}

void pickerAt(ActionScreen &s, QDate date)
{
    static_cast<DatePicker *>(s.field)->setDate(date);
}

const LeftAs kLeftAs[] = {
    {"a line edit, the caret in the middle", Made::LineEdit,
     [](ActionScreen &s) {
         vetra::test::type(s.field, QStringLiteral("ABCD"));
         vetra::test::press(Qt::Key_Left);
         vetra::test::press(Qt::Key_Left);
     },
     QStringLiteral("ABCD"), " Z", QStringLiteral("AB ZCD")},
    {"a line edit, its end selected", Made::LineEdit,
     [](ActionScreen &s) {
         vetra::test::type(s.field, QStringLiteral("ABCD"));
         vetra::test::press(Qt::Key_Left, Qt::ShiftModifier);
         vetra::test::press(Qt::Key_Left, Qt::ShiftModifier);
     },
     QStringLiteral("ABCD"), "Z", QStringLiteral("ABZ")},
    // The entry filled the last section: the next digit starts a new one at the first.
    {"a picker, a whole date just typed", Made::Picker,
     [](ActionScreen &s) {
         pickerAt(s, QDate(2026, 3, 10));
         vetra::test::type(s.field, QStringLiteral("15122026"));
     },
     QStringLiteral("15/12/2026"), "01", QStringLiteral("01/12/2026")},
    {"a picker, the month chosen with the arrow", Made::Picker,
     [](ActionScreen &s) {
         pickerAt(s, QDate(2026, 3, 10));
         vetra::test::press(s.field, Qt::Key_Right);
     },
     QStringLiteral("10/03/2026"), "0", QStringLiteral("10/0_/2026")},
    // The action's leaving ends the entry as Tab would, with the year it shows: the year stays
    // selected for what comes next.
    {"a picker, day and month typed over the year shown", Made::Picker,
     [](ActionScreen &s) {
         pickerAt(s, QDate(2026, 3, 10));
         vetra::test::type(s.field, QStringLiteral("1512"));
     },
     QStringLiteral("15/12/2026"), "2027", QStringLiteral("15/12/2027"),
     QStringLiteral("caret 6, selected \"2026\", section 2")},
};

struct Told
{
    const char *name;
    QMessageBox::StandardButton answer;
    QString text;
    std::function<void(ActionScreen &, const QString &)> tell;
};

const Told kTold[] = {
    {"a question answered No", QMessageBox::No, QStringLiteral("Confirma a gravação do registro?"),
     [](ActionScreen &s, const QString &text) { EXPECT_FALSE(messages().confirm(text, &s)); }},
    {"a refusal about the record", QMessageBox::Ok, QStringLiteral("Registro já cadastrado!"),
     [](ActionScreen &s, const QString &text) { s.refuse(nullptr, text); }},
    {"a result", QMessageBox::Ok, QStringLiteral("Operação realizada com sucesso!"),
     [](ActionScreen &s, const QString &text) { messages().info(text, &s); }},
};

// An action started from a field by a control that takes no focus, its shortcut or a push button's
// Alt+letter (which clicks it without taking the focus, as on the old forms) leaves the field as
// Tab would; when it ends in a box about no field, the field is exactly as the user left it: the
// focus in it, its text, caret, selection and, in a picker, the section typed into, so the next
// key lands where it would have before (and a Space typed then is a space, not a second press).
TEST(LeaveBeforeAction, AnActionEndingInABoxAboutNoFieldLeavesTheFieldAsTheUserLeftIt)
{
    const Start starts[] = {
        {"Gravar on the tool bar", [](ActionScreen &s) { vetra::test::click(toolButton(s.actGravar)); }},
        {"Gravar's shortcut", [](ActionScreen &) { vetra::test::press(Qt::Key_G, Qt::ControlModifier); }},
        {"the push button's Alt+letter", [](ActionScreen &s) {
             vetra::test::press(Qt::Key_G, Qt::AltModifier);
             // A button's letter clicks it a moment after the key.
             EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.log.filter(QStringLiteral("gravou")).isEmpty() && !s.gravar->isDown(); }));
         }},
    };
    for (const LeftAs &left : kLeftAs) {
        for (const Start &start : starts) {
            for (const Told &told : kTold) {
                SCOPED_TRACE(std::string(left.name) + ", " + start.name + ", " + told.name);
                auto screen = shown(left.kind);
                left.leave(*screen);
                const QString before = caretState(*screen);
                screen->thenTell = [&told](ActionScreen &s) { told.tell(s, told.text); };
                {
                    vetra::test::AnsweredBoxes boxes(told.answer);
                    start.run(*screen);
                    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
                    EXPECT_EQ(boxes.texts(), QStringList{told.text});
                }
                screen->thenTell = nullptr;
                // Left as Tab would leave it, and saved once.
                EXPECT_TRUE(screen->log.contains(QStringLiteral("saiu ") + left.workedOut)) << screen->log.join(u'|').toStdString();
                EXPECT_EQ(screen->log.filter(QStringLiteral("gravou")), QStringList{QStringLiteral("gravou ") + left.workedOut});
                ASSERT_EQ(QApplication::focusWidget(), screen->field);
                EXPECT_EQ(caretState(*screen).toStdString(),
                          (left.caretAfter.isEmpty() ? before : left.caretAfter).toStdString());
                vetra::test::type(QString::fromLatin1(left.next));
                EXPECT_EQ(lineOf(*screen)->text().toStdString(), left.shows.toStdString());
                EXPECT_EQ(screen->log.filter(QStringLiteral("gravou")).size(), 1);
            }
        }
    }
}

// A mouse click on a push button may leave the focus on it, as Qt does.
TEST(LeaveBeforeAction, AClickOnAPushButtonKeepsTheFocusOnIt)
{
    auto screen = shown(Made::LineEdit);
    vetra::test::type(screen->field, QStringLiteral("ABCD"));
    vetra::test::AnsweredBoxes boxes;
    screen->thenTell = [](ActionScreen &s) { messages().info(QStringLiteral("Nada a gravar."), &s); };
    vetra::test::click(screen->gravar);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Nada a gravar.")});
    EXPECT_EQ(screen->log, (QStringList{QStringLiteral("saiu ABCD"), QStringLiteral("gravou ABCD")}));
    EXPECT_EQ(QApplication::focusWidget(), screen->gravar);
}

// A screen with a date picker, Sair (a button, also Esc's), Fechar and Cancelar on the tool bar
// (Fechar also on Ctrl+F), and Gravar, which closes nothing.
class PickerClosingScreen : public Screen
{
public:
    PickerClosingScreen()
    {
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QToolBar(this);
        layout->addWidget(bar);
        picker = makeField<DatePicker>(QStringLiteral("dtpDia"), QStringLiteral("Dia"));
        picker->setDate(QDate(2026, 3, 10));
        layout->addWidget(picker);
        sair = makeButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"));
        gravar = makeButton(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"));
        layout->addWidget(sair);
        layout->addWidget(gravar);
        setCancelButton(sair);
        actFechar = bar->addAction(QStringLiteral("Fechar"));
        actFechar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        actCancelar = bar->addAction(QStringLiteral("Cancelar"));
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        connect(actFechar, &QAction::triggered, this, &QDialog::reject);
        connect(actCancelar, &QAction::triggered, this, [this] { log << QStringLiteral("cancelado"); });
        connect(gravar, &QPushButton::clicked, this, [this] { log << QStringLiteral("gravou"); });
        resize(300, 160);
    }

    DatePicker *picker;
    QPushButton *sair;
    QPushButton *gravar;
    QAction *actFechar;
    QAction *actCancelar;
    QStringList log;
};

// Closing checks no field, a picker's half-typed entry included: whatever closes the screen drops
// the entry with it, untold, at the first press; Cancelar drops the entry with the edit and the
// picker shows its value again; Esc drops the entry alone. An action that closes nothing still
// tells the entry it cannot take.
TEST(LeaveBeforeAction, ClosingDropsAPickersHalfTypedEntryUntold)
{
    const std::pair<const char *, std::function<void(PickerClosingScreen &)>> closings[] = {
        {"a click on Sair", [](PickerClosingScreen &s) { vetra::test::click(s.sair); }},
        {"Alt+S", [](PickerClosingScreen &s) {
             vetra::test::press(Qt::Key_S, Qt::AltModifier);
             EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.isVisible(); }));
         }},
        {"Fechar on the tool bar", [](PickerClosingScreen &s) { vetra::test::click(toolButton(s.actFechar)); }},
        {"Fechar's shortcut", [](PickerClosingScreen &) { vetra::test::press(Qt::Key_F, Qt::ControlModifier); }},
        {"the close box", [](PickerClosingScreen &s) {
             QCloseEvent close;
             QApplication::sendEvent(s.windowHandle(), &close);
         }},
    };
    for (const auto &[name, closeIt] : closings) {
        SCOPED_TRACE(name);
        PickerClosingScreen screen;
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        vetra::test::MessageRecorder recorder;
        vetra::test::type(screen.picker, QStringLiteral("0112202"));
        ASSERT_EQ(screen.picker->findChild<QLineEdit *>()->text(), QStringLiteral("01/12/202_"));
        closeIt(screen);
        EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(u'|').toStdString();
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(screen.picker->date(), QDate(2026, 3, 10));
    }

    PickerClosingScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    vetra::test::MessageRecorder recorder;
    vetra::test::type(screen.picker, QStringLiteral("0112202"));
    vetra::test::click(toolButton(screen.actCancelar));
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(screen.log, QStringList{QStringLiteral("cancelado")});
    EXPECT_EQ(screen.picker->text(), QStringLiteral("10/03/2026"));

    // Esc is "never mind": the entry goes untold and the screen stays, the focus in the picker;
    // the next Esc is the window's, which closes it.
    screen.log.clear();
    vetra::test::type(screen.picker, QStringLiteral("0112202"));
    vetra::test::press(Qt::Key_Escape);
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen.picker);
    EXPECT_EQ(screen.picker->text(), QStringLiteral("10/03/2026"));
    vetra::test::press(Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    // Gravar closes nothing: the entry it ends is told, and Gravar waits.
    screen.log.clear();
    vetra::test::type(screen.picker, QStringLiteral("0112202"));
    vetra::test::press(Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("'01/12/202' não é uma data válida")});
    EXPECT_TRUE(screen.log.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), screen.picker);
}

} // namespace
