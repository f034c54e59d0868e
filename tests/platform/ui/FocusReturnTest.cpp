// A field the focus comes back to takes a retype whole, however the focus came back; a click keeps
// the place it clicked.

#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vetra::ui;

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace focus_return {

// Fields in tab order: edtAntes, edtNome, edtData, dtpDia, mmoObs, edtDepois.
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
        obs = makeField<QPlainTextEdit>(QStringLiteral("mmoObs"), QStringLiteral("Observação"));
        depois = makeField<QLineEdit>(QStringLiteral("edtDepois"), QStringLiteral("Depois"));
        for (QWidget *w : std::initializer_list<QWidget *>{antes, nome, data, dia, obs, depois})
            layout->addWidget(w);
        resize(400, 300);
    }

    QLineEdit *antes;
    QLineEdit *nome;
    DateEdit *data;
    DatePicker *dia;
    QPlainTextEdit *obs;
    QLineEdit *depois;
};

// One kind of field: how it is set to its old value with the caret after it and nothing selected
// (where a focus the program gave back used to leave it), what is typed and what it then holds.
struct Field
{
    const char *name;
    std::function<QWidget *(RetypeScreen &)> of;
    std::function<void(RetypeScreen &)> setOld;
    // Puts the old value back as the program does, after a check's message.
    std::function<void(RetypeScreen &)> putBack;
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

QLineEdit *pickerEdit(RetypeScreen &s)
{
    return s.dia->findChild<QLineEdit *>();
}

const Field kFields[] = {
    {"a line edit", [](RetypeScreen &s) -> QWidget * { return s.nome; },
     [](RetypeScreen &s) {
         s.nome->setText(QStringLiteral("NOME ANTIGO"));
         caretAtEnd(s.nome);
     },
     [](RetypeScreen &s) { s.nome->setText(QStringLiteral("NOME ANTIGO")); },
     "NOVO", [](RetypeScreen &s) { return s.nome->text(); }, QStringLiteral("NOVO"),
     [](RetypeScreen &s) { return QPoint(s.nome->width() - 4, s.nome->height() / 2); }, "X",
     QStringLiteral("NOME ANTIGOX")},
    {"a masked date", [](RetypeScreen &s) -> QWidget * { return s.data; },
     [](RetypeScreen &s) {
         s.data->setDate(QDate(2025, 12, 31));
         caretAtEnd(s.data);
     },
     [](RetypeScreen &s) { s.data->setDate(QDate(2025, 12, 31)); },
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
     [](RetypeScreen &s) { s.dia->setDate(QDate(2026, 12, 16)); },
     "10102027", pickerText, QStringLiteral("10/10/2027"),
     [](RetypeScreen &s) { return charAt(pickerEdit(s), 7); }, "2027", QStringLiteral("16/12/2027")},
};

class FocusReturn : public ::testing::Test
{
public:
    void SetUp() override
    {
        screen = std::make_unique<RetypeScreen>();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Shows a real box over the screen and answers it from the keyboard, as the user does.
    void answeredBox(const QString &text)
    {
        MessageBoxService boxes;
        MessageService *previous = setMessageService(&boxes);
        int shown = 0;
        vetra::test::ModalWatch answer([&shown](QWidget *window) {
            if (auto *box = qobject_cast<QMessageBox *>(window)) {
                ++shown;
                vetra::test::press(box->button(QMessageBox::Ok), Qt::Key_Space);
            }
        });
        messages().info(text, screen.get());
        setMessageService(previous);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(QTest::qWaitFor([this] { return screen->isActiveWindow(); }));
    }

    std::unique_ptr<RetypeScreen> screen;
    // Puts the field's old value back, as a check does after its message.
    std::function<void()> putBack;
};

struct Way
{
    const char *name;
    // Gives field the focus back; before and after are its neighbours in the tab order.
    std::function<void(FocusReturn &, RetypeScreen &, QWidget *field)> giveBack;
    bool click = false;
};

QWidget *before(RetypeScreen &s, QWidget *field)
{
    return field == s.nome ? static_cast<QWidget *>(s.antes) : field == s.data ? s.nome : s.data;
}

QWidget *after(RetypeScreen &s, QWidget *field)
{
    return field == s.nome ? static_cast<QWidget *>(s.data)
           : field == s.data ? static_cast<QWidget *>(s.dia)
                             : static_cast<QWidget *>(s.obs);
}

} // namespace focus_return

using namespace focus_return;

TEST_F(FocusReturn, TheFieldHoldsOnlyTheWholeValueTypedHoweverTheFocusCameBackAndAClickKeepsItsPlace)
{
    const Way ways[] = {
        {"a check's message as the field is left, its value put back, then its focus call",
         [](FocusReturn &t, RetypeScreen &s, QWidget *field) {
             bool told = false;
             FieldHooks::of(&s).onLeave(field, [&t, &told] {
                 if (told)
                     return true;
                 told = true;
                 t.answeredBox(QStringLiteral("A data não pode ser inferior a da data corrente."));
                 t.putBack();
                 // It passes: the notice told as the field is left brings the focus back.
                 return true;
             });
             // Left as typed: a picker typed into last still has its year selected.
             if (!field->hasFocus())
                 field->setFocus(Qt::OtherFocusReason);
             vetra::test::press(Qt::Key_Tab);
             EXPECT_TRUE(told);
         }},
        {"a refusal's box over another field, then the focus call",
         [](FocusReturn &t, RetypeScreen &s, QWidget *field) {
             after(s, field)->setFocus(Qt::OtherFocusReason);
             t.answeredBox(QStringLiteral("Boletim já cadastrado!"));
             focusField(field);
         }},
        {"a refusal on a shortcut, the field keeping the focus",
         [](FocusReturn &t, RetypeScreen &, QWidget *field) {
             field->setFocus(Qt::OtherFocusReason);
             t.answeredBox(QStringLiteral("Boletim já cadastrado!"));
             focusField(field);
         }},
        {"a refusal told without a box, the field keeping the focus",
         [](FocusReturn &, RetypeScreen &s, QWidget *field) {
             field->setFocus(Qt::OtherFocusReason);
             const vetra::test::MessageRecorder recorder;
             messages().info(QStringLiteral("Data invalida!"), &s);
             focusField(field);
         }},
        {"a box closing over the field",
         [](FocusReturn &t, RetypeScreen &, QWidget *field) {
             field->setFocus(Qt::OtherFocusReason);
             t.answeredBox(QStringLiteral("Registro gravado."));
         }},
        {"the window made active again",
         [](FocusReturn &, RetypeScreen &s, QWidget *field) {
             field->setFocus(Qt::OtherFocusReason);
             QWidget other;
             other.resize(100, 100);
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitFor([&other] { return other.isActiveWindow(); }));
             s.activateWindow();
             ASSERT_TRUE(QTest::qWaitFor([&s] { return s.isActiveWindow(); }));
         }},
        {"Tab from the field before",
         [](FocusReturn &, RetypeScreen &s, QWidget *field) {
             before(s, field)->setFocus(Qt::OtherFocusReason);
             vetra::test::press(Qt::Key_Tab);
         }},
        {"Shift+Tab from the field after",
         [](FocusReturn &, RetypeScreen &s, QWidget *field) {
             after(s, field)->setFocus(Qt::OtherFocusReason);
             vetra::test::press(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"a click on the old value's end", [](FocusReturn &, RetypeScreen &s, QWidget *field) {
             after(s, field)->setFocus(Qt::OtherFocusReason);
         },
         true},
    };
    for (const Field &f : kFields) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(f.name) + ", " + way.name);
            SetUp();
            QWidget *field = f.of(*screen);
            f.setOld(*screen);
            putBack = [this, &f] { f.putBack(*screen); };
            way.giveBack(*this, *screen, field);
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

// A memo given the focus back keeps its caret: Enter and a new line are part of what it holds.
TEST_F(FocusReturn, AMemoKeepsItsCaret)
{
    screen->obs->setPlainText(QStringLiteral("PRIMEIRA"));
    screen->obs->moveCursor(QTextCursor::End);
    focusField(screen->obs);
    vetra::test::type(QStringLiteral(" LINHA"));
    EXPECT_EQ(screen->obs->toPlainText(), QStringLiteral("PRIMEIRA LINHA"));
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

} // namespace
