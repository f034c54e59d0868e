// Only a message about a field selects its text: a leaving check that refused and a save's refusal
// naming the field give it back for a retype. Every other box (a refusal about another field or
// about the record, a question answered either way, a result) and the window coming back active
// leave the field exactly as it was, so the next key goes in at the caret.

#include "AnsweredFromTheKeyboard.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/uitest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vetra::ui;

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace focus_return {

// Fields in tab order: edtAntes, edtNome, edtData, dtpDia, cbbLista, mmoObs, edtOutro; "Gravar"
// on Ctrl+Alt+Enter runs whatever the test gives it.
class RetypeScreen : public Screen
{
public:
    RetypeScreen()
    {
        setObjectName(QStringLiteral("frmRetype"));
        auto *layout = new QVBoxLayout(this);
        antes = makeField<QLineEdit>(QStringLiteral("edtAntes"), QStringLiteral("Antes"));
        nome = makeField<QLineEdit>(QStringLiteral("edtNome"), QStringLiteral("Nome"));
        data = makeField<DateEdit>(QStringLiteral("edtData"), QStringLiteral("Data"));
        dia = makeField<DatePicker>(QStringLiteral("dtpDia"), QStringLiteral("Dia"));
        lista = makeField<QComboBox>(QStringLiteral("cbbLista"), QStringLiteral("Lista"));
        lista->setEditable(true);
        lista->addItems({QStringLiteral("CANIL"), QStringLiteral("GATIL")});
        obs = makeField<QPlainTextEdit>(QStringLiteral("mmoObs"), QStringLiteral("Observação"));
        outro = makeField<QLineEdit>(QStringLiteral("edtOutro"), QStringLiteral("Outro"));
        for (QWidget *w : std::initializer_list<QWidget *>{antes, nome, data, dia, lista, obs, outro})
            layout->addWidget(w);
        vetra::test::addGravar(this, [this] {
            if (onSave)
                onSave(*this);
        });
        resize(400, 360);
    }

    using Screen::refuse;

    QLineEdit *antes;
    QLineEdit *nome;
    DateEdit *data;
    DatePicker *dia;
    QComboBox *lista;
    QPlainTextEdit *obs;
    QLineEdit *outro;
    std::function<void(RetypeScreen &)> onSave;
};

QLineEdit *pickerEdit(RetypeScreen &s)
{
    return s.dia->findChild<QLineEdit *>();
}

// One kind of field: its old value with the caret in the middle and nothing selected, the key
// typed next and what the field then shows, put in at the caret or over the whole (an edit's text,
// a picker's first section).
struct RetypeKind
{
    const char *name;
    std::function<QWidget *(RetypeScreen &)> of;
    std::function<void(RetypeScreen &)> setOld;
    QString key;
    // What the field shows.
    std::function<QString(RetypeScreen &)> shows;
    QString atCaret;
    QString retyped;
    // The caret and the selection, to tell that nothing moved them.
    std::function<QString(RetypeScreen &)> caret;
};

QString caretOf(const QLineEdit *edit)
{
    return QStringLiteral("caret %1, selected \"%2\"").arg(edit->cursorPosition()).arg(edit->selectedText());
}

const RetypeKind kRetypeKinds[] = {
    {"a line edit", [](RetypeScreen &s) -> QWidget * { return s.nome; },
     [](RetypeScreen &s) {
         s.nome->setText(QStringLiteral("NOME ANTIGO"));
         s.nome->setCursorPosition(4);
     },
     QStringLiteral("X"), [](RetypeScreen &s) { return s.nome->text(); }, QStringLiteral("NOMEX ANTIGO"),
     QStringLiteral("X"), [](RetypeScreen &s) { return caretOf(s.nome); }},
    // A masked edit writes over the place at its caret.
    {"a masked edit", [](RetypeScreen &s) -> QWidget * { return s.data; },
     [](RetypeScreen &s) {
         s.data->setDate(QDate(2025, 12, 31));
         s.data->setCursorPosition(3);
     },
     QStringLiteral("0"), [](RetypeScreen &s) { return s.data->displayText(); }, QStringLiteral("31/02/2025"),
     QStringLiteral("0_/__/____"), [](RetypeScreen &s) { return caretOf(s.data); }},
    // A picker takes the digit into the section at its caret, and shows the entry begun.
    {"a picker", [](RetypeScreen &s) -> QWidget * { return s.dia; },
     [](RetypeScreen &s) {
         s.dia->setDate(QDate(2026, 12, 16));
         pickerEdit(s)->setCursorPosition(4);
     },
     QStringLiteral("0"), [](RetypeScreen &s) { return pickerEdit(s)->text(); }, QStringLiteral("16/0_/2026"),
     QStringLiteral("0_/12/2026"),
     [](RetypeScreen &s) { return caretOf(pickerEdit(s)) + QStringLiteral(", section %1").arg(s.dia->currentSectionIndex()); }},
    {"an editable list", [](RetypeScreen &s) -> QWidget * { return s.lista; },
     [](RetypeScreen &s) {
         s.lista->setCurrentIndex(1);
         s.lista->lineEdit()->setCursorPosition(2);
     },
     QStringLiteral("X"), [](RetypeScreen &s) { return s.lista->currentText(); }, QStringLiteral("GAXTIL"),
     QStringLiteral("X"), [](RetypeScreen &s) { return caretOf(s.lista->lineEdit()); }},
    // A memo's lines are typed one after another: it keeps its caret even for a retype.
    {"a memo", [](RetypeScreen &s) -> QWidget * { return s.obs; },
     [](RetypeScreen &s) {
         s.obs->setPlainText(QStringLiteral("PRIMEIRA LINHA"));
         QTextCursor c = s.obs->textCursor();
         c.setPosition(8);
         s.obs->setTextCursor(c);
     },
     QStringLiteral("X"), [](RetypeScreen &s) { return s.obs->toPlainText(); }, QStringLiteral("PRIMEIRAX LINHA"),
     QStringLiteral("PRIMEIRAX LINHA"),
     [](RetypeScreen &s) {
         return QStringLiteral("caret %1, selected \"%2\"")
             .arg(s.obs->textCursor().position())
             .arg(s.obs->textCursor().selectedText());
     }},
};

// Shows a fresh S with real message boxes.
template <typename S>
class OnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = setMessageService(&m_boxes);
        screen = std::make_unique<S>();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    void TearDown() override
    {
        screen.reset();
        setMessageService(m_previous);
    }

    std::unique_ptr<S> screen;

private:
    MessageBoxService m_boxes;
    MessageService *m_previous = nullptr;
};

class FocusReturn : public OnScreen<RetypeScreen>
{
public:
    // Runs act, answering each box it shows from the keyboard with the next of answers, as the
    // user does; the boxes' texts in order.
    QStringList answering(const QList<QMessageBox::StandardButton> &answers, const std::function<void()> &act)
    {
        return vetra::test::answeringFromTheKeyboard(screen.get(), answers, act);
    }
};

// What happens while field holds the focus with its caret in the middle.
struct Happening
{
    const char *name;
    std::function<void(FocusReturn &, RetypeScreen &, QWidget *field)> run;
    bool retype;
    // The field had the focus back from the program without a message: a picker then starts a
    // fresh entry at its first section, as Qt's box does for a focus the program gives it.
    bool freshPicker = false;
};

QStringList saveAnswered(FocusReturn &t, RetypeScreen &s, QMessageBox::StandardButton answer,
                         std::function<void(RetypeScreen &)> save)
{
    s.onSave = std::move(save);
    return t.answering({answer}, [] { vetra::test::press(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier); });
}

// The keyboard's own moves and a click, on a field holding its old value with the caret after it:
// what is typed then and what the field holds.
struct KeyboardCase
{
    const char *name;
    std::function<QWidget *(RetypeScreen &)> of;
    std::function<void(RetypeScreen &)> setOld;
    const char *typed;
    std::function<QString(RetypeScreen &)> holds;
    QString whole;
    // A click at the place of the old value's last section: what typing there makes of it.
    std::function<QPoint(RetypeScreen &)> clickAt;
    const char *typedAtClick;
    QString atClick;
};

QString pickerText(RetypeScreen &s)
{
    return s.dia->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The caret after the text, nothing selected.
void caretAtEnd(QLineEdit *edit)
{
    edit->deselect();
    edit->end(false);
}

// Just right of the caret placed before the character at offset of an edit's text.
QPoint charAt(QLineEdit *edit, int offset)
{
    const int saved = edit->cursorPosition();
    edit->setCursorPosition(offset);
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at(caret.center().x() + 2, edit->height() / 2);
    edit->setCursorPosition(saved);
    return at;
}

const KeyboardCase kKeyboardCases[] = {
    {"a line edit", [](RetypeScreen &s) -> QWidget * { return s.nome; },
     [](RetypeScreen &s) {
         s.nome->setText(QStringLiteral("NOME ANTIGO"));
         caretAtEnd(s.nome);
     },
     "NOVO", [](RetypeScreen &s) { return s.nome->text(); }, QStringLiteral("NOVO"),
     [](RetypeScreen &s) { return QPoint(s.nome->width() - 4, s.nome->height() / 2); }, "X",
     QStringLiteral("NOME ANTIGOX")},
    {"a masked date", [](RetypeScreen &s) -> QWidget * { return s.data; },
     [](RetypeScreen &s) {
         s.data->setDate(QDate(2025, 12, 31));
         caretAtEnd(s.data);
     },
     "10102027", [](RetypeScreen &s) { return s.data->text(); }, QStringLiteral("10/10/2027"),
     [](RetypeScreen &s) { return charAt(s.data, 6); }, "2027", QStringLiteral("31/12/2027")},
    {"a picker", [](RetypeScreen &s) -> QWidget * { return s.dia; },
     // A whole date typed last, which leaves the picker on its year.
     [](RetypeScreen &s) {
         s.dia->setFocus(Qt::TabFocusReason);
         vetra::test::type(QStringLiteral("01122026"));
         s.dia->setDate(QDate(2026, 12, 16));
         caretAtEnd(pickerEdit(s));
     },
     "10102027", pickerText, QStringLiteral("10/10/2027"),
     [](RetypeScreen &s) { return charAt(pickerEdit(s), 7); }, "2027", QStringLiteral("16/12/2027")},
};

QWidget *before(RetypeScreen &s, QWidget *field)
{
    return field == s.nome ? static_cast<QWidget *>(s.antes) : field == s.data ? s.nome : s.data;
}

QWidget *after(RetypeScreen &s, QWidget *field)
{
    return field == s.nome ? static_cast<QWidget *>(s.data)
           : field == s.data ? static_cast<QWidget *>(s.dia)
                             : static_cast<QWidget *>(s.lista);
}

// The same fields on the first page of two, "outro" alone on the second.
class PagedScreen : public RetypeScreen
{
public:
    PagedScreen()
    {
        pages = new QTabWidget(this);
        auto *first = new QWidget;
        auto *fields = new QVBoxLayout(first);
        for (QWidget *w : std::initializer_list<QWidget *>{antes, nome, data, dia, lista, obs})
            fields->addWidget(w);
        auto *second = new QWidget;
        (new QVBoxLayout(second))->addWidget(outro);
        pages->addTab(first, QStringLiteral("Principal"));
        pages->addTab(second, QStringLiteral("Dados Complementares"));
        layout()->addWidget(pages);
    }

    QTabWidget *pages;
};

// One kind of field holding a value with part of it selected: the key typed next and what the
// field then shows, the selection replaced.
struct SelectedKind
{
    const char *name;
    std::function<QWidget *(RetypeScreen &)> of;
    std::function<void(RetypeScreen &)> select;
    QString key;
    std::function<QString(RetypeScreen &)> shows;
    QString replaced;
    // The caret and the selection, to tell that nothing moved them.
    std::function<QString(RetypeScreen &)> caret;
};

const SelectedKind kSelectedKinds[] = {
    // The caret at the selection's start, as Shift+Left leaves it.
    {"a line edit", [](RetypeScreen &s) -> QWidget * { return s.nome; },
     [](RetypeScreen &s) {
         s.nome->setText(QStringLiteral("NOME ANTIGO"));
         s.nome->setSelection(11, -6);
     },
     QStringLiteral("X"), [](RetypeScreen &s) { return s.nome->text(); }, QStringLiteral("NOME X"),
     [](RetypeScreen &s) { return caretOf(s.nome); }},
    // The caret after the selected year: without the selection a key there has no place to go.
    {"a masked date", [](RetypeScreen &s) -> QWidget * { return s.data; },
     [](RetypeScreen &s) {
         s.data->setDate(QDate(2025, 12, 31));
         s.data->setSelection(6, 4);
     },
     QStringLiteral("2027"), [](RetypeScreen &s) { return s.data->text(); }, QStringLiteral("31/12/2027"),
     [](RetypeScreen &s) { return caretOf(s.data); }},
    {"a picker", [](RetypeScreen &s) -> QWidget * { return s.dia; },
     [](RetypeScreen &s) {
         s.dia->setDate(QDate(2026, 12, 16));
         s.dia->setSelectedSection(QDateTimeEdit::MonthSection);
     },
     QStringLiteral("0"), [](RetypeScreen &s) { return pickerEdit(s)->text(); }, QStringLiteral("16/0_/2026"),
     [](RetypeScreen &s) { return caretOf(pickerEdit(s)) + QStringLiteral(", section %1").arg(s.dia->currentSectionIndex()); }},
    {"an editable list", [](RetypeScreen &s) -> QWidget * { return s.lista; },
     [](RetypeScreen &s) {
         s.lista->setCurrentIndex(1);
         s.lista->lineEdit()->setSelection(2, 3);
     },
     QStringLiteral("X"), [](RetypeScreen &s) { return s.lista->currentText(); }, QStringLiteral("GAX"),
     [](RetypeScreen &s) { return caretOf(s.lista->lineEdit()); }},
    {"a memo", [](RetypeScreen &s) -> QWidget * { return s.obs; },
     [](RetypeScreen &s) {
         s.obs->setPlainText(QStringLiteral("PRIMEIRA LINHA"));
         QTextCursor c = s.obs->textCursor();
         c.setPosition(9);
         c.setPosition(14, QTextCursor::KeepAnchor);
         s.obs->setTextCursor(c);
     },
     QStringLiteral("X"), [](RetypeScreen &s) { return s.obs->toPlainText(); }, QStringLiteral("PRIMEIRA X"),
     [](RetypeScreen &s) {
         return QStringLiteral("caret %1, selected \"%2\"")
             .arg(s.obs->textCursor().position())
             .arg(s.obs->textCursor().selectedText());
     }},
};

using KeptPlaceTest = OnScreen<PagedScreen>;

} // namespace focus_return

using namespace focus_return;

// A save that stores nothing, with no word about a field, leaves the user's field as it was, its
// checks having brought the other page to the front or not: its page in front, the focus, the caret
// and the selection, so the key typed next replaces what was selected.
TEST_F(KeptPlaceTest, ASaveThatStoredNothingKeepsTheSelectionWhicheverPageItsChecksLookedAt)
{
    const QString question = QStringLiteral("Confirma a alteração deste registro?");
    const QString changed =
        QStringLiteral("O registro foi alterado ou excluído por outro usuário. Atualize e tente novamente.");
    struct Ending
    {
        const char *name;
        QList<QMessageBox::StandardButton> answers;
        std::function<void(RetypeScreen &)> after;
        bool otherPage = true;
    };
    const Ending endings[] = {
        {"a question answered No", {QMessageBox::No}, [&](RetypeScreen &s) { messages().confirm(question, &s); }},
        {"a question answered Yes, then the database's refusal",
         {QMessageBox::Yes, QMessageBox::Ok},
         [&](RetypeScreen &s) {
             if (messages().confirm(question, &s))
                 messages().warning(changed, &s);
         }},
        {"a refusal about the record", {QMessageBox::Ok},
         [](RetypeScreen &s) { s.refuse(nullptr, QStringLiteral("Você não tem permissão de alterar este registro!")); }},
        {"no other page looked at, a question answered Yes, then the database's refusal",
         {QMessageBox::Yes, QMessageBox::Ok},
         [&](RetypeScreen &s) {
             if (messages().confirm(question, &s))
                 messages().warning(changed, &s);
         },
         false},
    };
    for (const SelectedKind &kind : kSelectedKinds) {
        for (const Ending &ending : endings) {
            SCOPED_TRACE(std::string(kind.name) + ", " + ending.name);
            TearDown();
            SetUp();
            PagedScreen &s = *screen;
            QWidget *field = kind.of(s);
            field->setFocus(Qt::OtherFocusReason);
            kind.select(s);
            const QString caretBefore = kind.caret(s);
            // Around the save, as the editing family holds it.
            s.onSave = [&](RetypeScreen &on) {
                const KeptPlace place(&on);
                if (ending.otherPage)
                    s.pages->setCurrentIndex(1);
                ending.after(on);
                place.putBack();
            };
            const QStringList told = vetra::test::answeringFromTheKeyboard(
                &s, ending.answers, [] { vetra::test::press(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier); });
            EXPECT_EQ(told.size(), ending.answers.size());
            EXPECT_EQ(s.pages->currentIndex(), 0);
            ASSERT_TRUE(field->hasFocus()) << "the focus is in "
                                           << QApplication::focusWidget()->objectName().toStdString();
            EXPECT_EQ(kind.caret(s).toStdString(), caretBefore.toStdString());
            vetra::test::type(kind.key);
            EXPECT_EQ(kind.shows(s).toStdString(), kind.replaced.toStdString());
        }
    }
}

// Tab and Shift+Tab take the field for a new value whole, as Qt does; a click keeps the place it
// clicked.
TEST_F(FocusReturn, TheKeyboardsMovesTakeTheFieldWholeAndAClickKeepsItsPlace)
{
    struct Way
    {
        const char *name;
        std::function<void(RetypeScreen &, QWidget *field)> reach;
        bool click = false;
    };
    const Way ways[] = {
        {"Tab from the field before",
         [](RetypeScreen &s, QWidget *field) {
             before(s, field)->setFocus(Qt::OtherFocusReason);
             vetra::test::press(Qt::Key_Tab);
         }},
        {"Shift+Tab from the field after",
         [](RetypeScreen &s, QWidget *field) {
             after(s, field)->setFocus(Qt::OtherFocusReason);
             vetra::test::press(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"a click on the old value's end",
         [](RetypeScreen &s, QWidget *field) { after(s, field)->setFocus(Qt::OtherFocusReason); }, true},
    };
    for (const KeyboardCase &f : kKeyboardCases) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(f.name) + ", " + way.name);
            TearDown();
            SetUp();
            QWidget *field = f.of(*screen);
            f.setOld(*screen);
            way.reach(*screen, field);
            if (way.click) {
                QWidget *target = field == screen->dia ? pickerEdit(*screen) : field;
                vetra::test::click(target, f.clickAt(*screen));
            }
            ASSERT_TRUE(field->hasFocus()) << "the focus is in "
                                           << QApplication::focusWidget()->objectName().toStdString();
            vetra::test::type(way.click ? f.typedAtClick : f.typed);
            EXPECT_EQ(f.holds(*screen), way.click ? f.atClick : f.whole);
        }
    }
}

// A whole date typed twice without leaving the picker gives the second, and an arrow in between
// makes the next digits go where it moved.
TEST_F(FocusReturn, APickerTakesAWholeDateTypedAgainAfterTheFirst)
{
    screen->dia->setDate(QDate(2026, 3, 10));
    screen->dia->setFocus(Qt::TabFocusReason);
    vetra::test::type(QStringLiteral("15122026"));
    EXPECT_EQ(screen->dia->date(), QDate(2026, 12, 15));
    vetra::test::type(QStringLiteral("01032026"));
    EXPECT_EQ(screen->dia->date(), QDate(2026, 3, 1));
    vetra::test::press(Qt::Key_Left);
    vetra::test::type(QStringLiteral("07"));
    vetra::test::press(Qt::Key_Tab);
    EXPECT_EQ(screen->dia->date(), QDate(2026, 7, 1));
}

TEST_F(FocusReturn, OnlyAMessageAboutTheFieldSelectsItsTextEveryOtherBoxKeepsTheCaret)
{
    const QString question = QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");
    const Happening events[] = {
        {"a leaving refused",
         [](FocusReturn &t, RetypeScreen &s, QWidget *field) {
             FieldHooks::of(&s).onLeave(field, [&s] {
                 messages().info(QStringLiteral("Falta informar o nome."), &s);
                 return false;
             });
             const QStringList told = t.answering({QMessageBox::Ok}, [&s] { vetra::test::click(s.outro); });
             EXPECT_EQ(told, QStringList{QStringLiteral("Falta informar o nome.")});
         },
         true},
        {"a save's refusal naming the field",
         [](FocusReturn &t, RetypeScreen &s, QWidget *field) {
             const QStringList told = saveAnswered(t, s, QMessageBox::Ok, [field](RetypeScreen &on) {
                 on.refuse(field, QStringLiteral("Falta informar o nome."));
             });
             EXPECT_EQ(told, QStringList{QStringLiteral("Falta informar o nome.")});
         },
         true},
        {"a refusal naming another field, then the screen's own focus call",
         [](FocusReturn &t, RetypeScreen &s, QWidget *field) {
             saveAnswered(t, s, QMessageBox::Ok, [](RetypeScreen &on) {
                 on.refuse(on.outro, QStringLiteral("Falta informar o fabricante."));
             });
             EXPECT_TRUE(s.outro->hasFocus());
             field->setFocus();
         },
         false, true},
        {"a refusal about the record",
         [](FocusReturn &t, RetypeScreen &s, QWidget *) {
             saveAnswered(t, s, QMessageBox::Ok, [](RetypeScreen &on) {
                 on.refuse(nullptr, QStringLiteral("Este perfil já esta sendo usado por usuário cadastrado!"));
             });
         },
         false},
        {"a question answered No",
         [question](FocusReturn &t, RetypeScreen &s, QWidget *) {
             bool yes = true;
             saveAnswered(t, s, QMessageBox::No, [&](RetypeScreen &on) { yes = messages().confirm(question, &on); });
             EXPECT_FALSE(yes);
         },
         false},
        {"a question answered Yes",
         [question](FocusReturn &t, RetypeScreen &s, QWidget *) {
             bool yes = false;
             saveAnswered(t, s, QMessageBox::Yes, [&](RetypeScreen &on) { yes = messages().confirm(question, &on); });
             EXPECT_TRUE(yes);
         },
         false},
        {"a result box",
         [](FocusReturn &t, RetypeScreen &s, QWidget *) {
             saveAnswered(t, s, QMessageBox::Ok, [](RetypeScreen &on) {
                 messages().info(QStringLiteral("Operação realizada com sucesso!"), &on);
             });
         },
         false},
        {"another window active, then this one again",
         [](FocusReturn &, RetypeScreen &s, QWidget *) {
             ASSERT_NO_FATAL_FAILURE(vetra::test::anotherWindowActiveThenBack(&s));
         },
         false},
    };
    for (const RetypeKind &kind : kRetypeKinds) {
        for (const Happening &event : events) {
            SCOPED_TRACE(std::string(kind.name) + ", " + event.name);
            TearDown();
            SetUp();
            RetypeScreen &s = *screen;
            QWidget *field = kind.of(s);
            field->setFocus(Qt::OtherFocusReason);
            kind.setOld(s);
            const QString caretBefore = kind.caret(s);
            event.run(*this, s, field);
            ASSERT_TRUE(field->hasFocus()) << "the focus is in "
                                           << QApplication::focusWidget()->objectName().toStdString();
            const bool selects = (event.retype || (event.freshPicker && field == s.dia)) && field != s.obs;
            if (!selects) {
                EXPECT_EQ(kind.caret(s), caretBefore);
            }
            vetra::test::type(kind.key);
            EXPECT_EQ(kind.shows(s), selects ? kind.retyped : kind.atCaret);
        }
    }
}

// A date half typed when a box comes up over the picker, or another window takes the keyboard for
// a while, is still being typed when the picker has it back.
TEST_F(FocusReturn, AnEntryHalfTypedInAPickerGoesOnAfterTheWindowCameBack)
{
    RetypeScreen &s = *screen;
    s.dia->setDate(QDate(2026, 3, 10));
    s.dia->setFocus(Qt::TabFocusReason);
    vetra::test::type(QStringLiteral("1012202"));
    EXPECT_EQ(pickerEdit(s)->text(), QStringLiteral("10/12/202_"));
    ASSERT_NO_FATAL_FAILURE(vetra::test::anotherWindowActiveThenBack(&s));
    ASSERT_TRUE(s.dia->hasFocus());
    EXPECT_EQ(pickerEdit(s)->text(), QStringLiteral("10/12/202_"));
    vetra::test::type(QStringLiteral("7"));
    EXPECT_EQ(s.dia->date(), QDate(2027, 12, 10));
}

} // namespace
