/*
 * Tests the layer that shows notices and asks questions, in two halves. In the first half a
 * MessageRecorder installs itself as the service messages() returns, for as long as it lives. It
 * records each call with its kind, text, title and buttons, and it answers questions from a script
 * queued with answer(). Those tests cover how text becomes display lines, how a database failure
 * text is promoted to a warning, and how the recorder fails a test on a question it has no answer
 * for, on an answer that is not offered, or on an answer left over. The second half drives the
 * real MessageBoxService with Portuguese translations installed, answering each box on screen
 * through whenModalShown, which must be armed before the call that shows the box.
 */
#include "platform/db/DbError.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Translations.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::test::MessageRecorder;
using Kind = MessageService::Kind;

namespace {

// Sets the application name for one scope and puts the previous name back on destruction, so a
// test that expects boxes titled with the application name does not leave that name behind for
// later tests.
class ApplicationName
{
public:
    explicit ApplicationName(const QString &name)
        : m_saved(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(name);
    }
    ~ApplicationName() { QCoreApplication::setApplicationName(m_saved); }

private:
    // Captured in the initializer list, before the constructor body overwrites the name.
    QString m_saved;
};

TEST(MessageServiceTest, DisplayTextBreaksLinesAtCarriageReturns)
{
    // displayText is called statically, so it needs no service installed; a single carriage return
    // becomes a line feed.
    EXPECT_EQ(MessageService::displayText(QStringLiteral("Falta o nome.\rOperação cancelada!")),
              QStringLiteral("Falta o nome.\nOperação cancelada!"));
    // A CR LF pair becomes one line feed, not two: "a\r\nb\rc" gives three lines, not four.
    EXPECT_EQ(MessageService::displayText(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
    // Text without any break comes back unchanged.
    EXPECT_EQ(MessageService::displayText(QStringLiteral("sem quebra")), QStringLiteral("sem quebra"));
}

TEST(MessageServiceTest, EachCallIsRecordedWithItsKindButtonsAndTitle)
{
    // info, error and notImplemented take this application name as their default title, so it is
    // fixed for the test; warning is given its own title explicitly.
    const ApplicationName name(QStringLiteral("VETRA - Zelmora"));
    struct Case
    {
        const char *what;
        std::function<void(MessageService &)> call;
        Kind kind;
        QString text;
        QString title;
        QMessageBox::StandardButtons buttons;
    };
    // Kept with its carriage return, because the recorder stores the text as it was passed, not as
    // displayText would show it.
    const QString twoLines = QStringLiteral("Registro inexistente!\rOperação cancelada!");
    // notImplemented records as Info with No as its only button, while info, warning and error
    // each offer Ok.
    const Case cases[] = {
        {"info", [&](MessageService &m) { m.info(twoLines); }, Kind::Info, twoLines, QStringLiteral("VETRA - Zelmora"), QMessageBox::Ok},
        {"warning", [](MessageService &m) { m.warning(QStringLiteral("Atenção"), nullptr, QStringLiteral("Aviso")); },
         Kind::Warning, QStringLiteral("Atenção"), QStringLiteral("Aviso"), QMessageBox::Ok},
        {"error", [](MessageService &m) { m.error(QStringLiteral("Erro ao gravar!")); }, Kind::Error,
         QStringLiteral("Erro ao gravar!"), QStringLiteral("VETRA - Zelmora"), QMessageBox::Ok},
        {"notImplemented", [](MessageService &m) { m.notImplemented(); }, Kind::Info,
         QStringLiteral("Em construção!"), QStringLiteral("VETRA - Zelmora"), QMessageBox::No},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recorder per case, so entries() holds only this case's call and the previous
        // service is back after each iteration.
        MessageRecorder recorder;
        c.call(messages());
        // ASSERT ends the test before constFirst() could be read from an empty list.
        ASSERT_EQ(recorder.entries().size(), 1);
        const MessageRecorder::Entry &e = recorder.entries().constFirst();
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.title, c.title);
        EXPECT_EQ(e.buttons, c.buttons);
    }
}

// However a screen shows its own failures, a database server that could not be reached, or whose
// wait the user cancelled, is a failed action: a warning.
TEST(MessageServiceTest, AServerFailureIsAWarningWhateverTheScreenAsks)
{
    using vetra::db::DbError;
    const DbError cancelled = DbError::waitCancelled(QStringLiteral("Vetra_ZPDR"), QStringLiteral("srv:5433"),
                                                     QStringLiteral("57014"), QStringLiteral("canceling"), {});
    // For a cancelled wait, saveFailureText puts the server text in place of the screen's own
    // failure text, as the exact comparison below pins down.
    const QString saved = vetra::db::saveFailureText(cancelled, QStringLiteral("Erro ao gravar!"));
    EXPECT_EQ(saved, QStringLiteral("A espera pela resposta do servidor de banco de dados srv:5433 foi cancelada. "
                                    "A operação não foi concluída."));
    struct Case
    {
        const char *what;
        std::function<void(MessageService &)> call;
        Kind kind;
    };
    // connectionLostText is used here with a host and below with an empty one; both must be
    // recognised as a server failure.
    const QString lost = DbError::connectionLostText(QStringLiteral("10.0.0.5"));
    // The promotion to Warning applies only when the whole text is the server's failure text: an
    // appended sentence keeps error as Error, a screen's own text keeps Info, and a question stays
    // a Question.
    const Case cases[] = {
        {"lost as info", [&](MessageService &m) { m.info(lost); }, Kind::Warning},
        {"lost as error", [&](MessageService &m) { m.error(DbError::connectionLostText({})); }, Kind::Warning},
        {"cancelled as info", [&](MessageService &m) { m.info(saved); }, Kind::Warning},
        {"a screen's own failure", [](MessageService &m) { m.info(QStringLiteral("Erro ao gravar!")); }, Kind::Info},
        {"more than the message", [&](MessageService &m) { m.error(lost + QStringLiteral(" Outra frase.")); }, Kind::Error},
        {"a question about it", [&](MessageService &m) { m.confirm(lost); }, Kind::Question},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        // A question needs a scripted answer, otherwise the recorder fails the test as an
        // unexpected question.
        if (c.kind == Kind::Question)
            recorder.answer(QMessageBox::No);
        c.call(messages());
        ASSERT_EQ(recorder.entries().size(), 1);
        EXPECT_EQ(recorder.entries().constFirst().kind, c.kind);
    }
}

TEST(MessageServiceTest, QuestionsAnswerFromTheScriptInOrder)
{
    MessageRecorder recorder;
    // Answers are used in order across every question asked, the list first and then the single
    // Retry: confirm takes Yes then No, confirmCancel takes Yes then Cancel, and question takes
    // Retry.
    recorder.answer({QMessageBox::Yes, QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel});
    recorder.answer(QMessageBox::Retry);
    EXPECT_TRUE(messages().confirm(QStringLiteral("Confirma a exclusão?")));
    EXPECT_FALSE(messages().confirm(QStringLiteral("Deseja sair?")));
    // confirmCancel is true only for Yes; Cancel gives false, as the next call shows.
    EXPECT_TRUE(messages().confirmCancel(QStringLiteral("Gravar as alterações?")));
    EXPECT_FALSE(messages().confirmCancel(QStringLiteral("Gravar as alterações?")));
    EXPECT_EQ(messages().question(QStringLiteral("Tentar de novo?"), QMessageBox::Retry | QMessageBox::Abort),
              QMessageBox::Retry);

    // Every kind of question records as Question, five in all, and none as Info.
    ASSERT_EQ(recorder.entries().size(), 5);
    // confirm offers Yes|No while confirmCancel offers Yes|Cancel, and each entry keeps the answer
    // it was given.
    EXPECT_EQ(recorder.entries().at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(recorder.entries().at(2).buttons, QMessageBox::Yes | QMessageBox::Cancel);
    EXPECT_EQ(recorder.entries().at(3).answer, QMessageBox::Cancel);
    EXPECT_EQ(recorder.texts(Kind::Question).size(), 5);
    EXPECT_TRUE(recorder.texts(Kind::Info).isEmpty());
}

TEST(MessageRecorderTest, AnUnscriptedQuestionFailsTheTestAndBacksOff)
{
    MessageRecorder recorder;
    bool yes = true;
    // Without a scripted answer, confirm backs off to false and question backs off to Cancel
    // rather than its Save default, and each adds a nonfatal failure that carries the question
    // text.
    EXPECT_NONFATAL_FAILURE(yes = messages().confirm(QStringLiteral("Confirma a exclusão?")),
                            "unexpected question: Confirma a exclusão?");
    EXPECT_FALSE(yes);
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    EXPECT_NONFATAL_FAILURE(
        answer = messages().question(QStringLiteral("Salvar?"), QMessageBox::Save | QMessageBox::Cancel,
                                     QMessageBox::Save),
        "unexpected question");
    EXPECT_EQ(answer, QMessageBox::Cancel);
}

TEST(MessageRecorderTest, AnAnswerThatIsNotOfferedFailsTheTest)
{
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    // Ok is not one of confirm's Yes|No buttons, so the scripted answer is refused with a failure
    // that names the question.
    EXPECT_NONFATAL_FAILURE(messages().confirm(QStringLiteral("Confirma?")), "is not a button of: Confirma?");
}

TEST(MessageRecorderTest, AnAnswerNeverAskedForFailsTheTest)
{
    // The recorder lives only inside the checked block, so that its end, when the unused answer is
    // reported, falls within EXPECT_NONFATAL_FAILURE; info asks for no answer, so the scripted Yes
    // is left over.
    EXPECT_NONFATAL_FAILURE(
        {
            MessageRecorder recorder;
            recorder.answer(QMessageBox::Yes);
            messages().info(QStringLiteral("Operação realizada com sucesso!"));
        },
        "1 scripted answer(s) never asked for");
}

TEST(MessageRecorderTest, InstallsItselfAndPutsThePreviousServiceBack)
{
    // Recorders nest like a stack: each installs itself as messages() and, on destruction, puts
    // back whichever service was current when it was built.
    MessageService *before = &messages();
    {
        MessageRecorder outer;
        EXPECT_EQ(&messages(), &outer);
        {
            MessageRecorder inner;
            EXPECT_EQ(&messages(), &inner);
            messages().info(QStringLiteral("interno"));
            EXPECT_EQ(inner.texts(), QStringList{QStringLiteral("interno")});
        }
        EXPECT_EQ(&messages(), &outer);
        // The inner recorder took the message, so nothing reached the outer one.
        EXPECT_TRUE(outer.texts().isEmpty());
    }
    EXPECT_EQ(&messages(), before);
}

// The real boxes, answered on screen.
class MessageBoxTest : public ::testing::Test
{
protected:
    // SetUp asserts that the Portuguese Qt translations load, because the box tests compare button
    // texts such as &Sim and &Não.
    void SetUp() override { ASSERT_TRUE(installPortugueseTranslations(*qApp)); }

    // A MessageBoxService owned by the test and called directly, so these tests reach the real
    // boxes whatever service messages() returns.
    MessageBoxService boxes;
};

TEST_F(MessageBoxTest, TranslationIsInstalledOnce)
{
    // A second install still reports success and leaves a single translator with that object name
    // on the application, so repeated SetUp calls do not stack translators.
    EXPECT_TRUE(installPortugueseTranslations(*qApp));
    EXPECT_EQ(qApp->findChildren<QTranslator *>(QStringLiteral("vetraQtTranslation")).size(), 1);
}

TEST_F(MessageBoxTest, ConfirmShowsAPortugueseYesNoBoxWithNoAsDefault)
{
    const ApplicationName name(QStringLiteral("VETRA - Zelmora"));
    QString text, title, yes, no;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QAbstractButton *defaultButton = nullptr;
    QAbstractButton *noButton = nullptr;
    bool shown = false;
    // Armed before confirm, because confirm blocks in the box's own loop until the handler clicks
    // a button; the second lambda reports a failure if no box ever appeared.
    vetra::test::whenModalShown(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            shown = true;
            vetra::test::saveScreenshot(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            ASSERT_EQ(box->buttons().size(), 2);
            yes = box->button(QMessageBox::Yes)->text();
            noButton = box->button(QMessageBox::No);
            no = noButton->text();
            defaultButton = box->defaultButton();
            // Clicking Yes ends the box's loop and lets confirm return true.
            box->button(QMessageBox::Yes)->click();
        },
        [] { ADD_FAILURE() << "no box appeared"; });
    const bool answer = boxes.confirm(QStringLiteral("Confirma a exclusão?\rOperação irreversível."));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(answer);
    // The box shows the text after displayText's conversion, with the carriage return as a line
    // feed.
    EXPECT_EQ(text, QStringLiteral("Confirma a exclusão?\nOperação irreversível."));
    EXPECT_EQ(title, QStringLiteral("VETRA - Zelmora"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(yes, QStringLiteral("&Sim"));
    EXPECT_EQ(no, QStringLiteral("&Não"));
    // No is the default button, so an Enter pressed without reading the box does not confirm.
    EXPECT_EQ(defaultButton, noButton);
}

// Whatever the break (the old boxes' "\r", "\r\n" or "\n"), the box shows the text as plain
// lines: one line per part, and markup-looking text as typed.
TEST_F(MessageBoxTest, LineBreaksOfTheTextShowAsLineBreaks)
{
    const struct
    {
        const char *what;
        QString text;
        QString shown;
        int lines;
    } cases[] = {
        {"carriage return", QStringLiteral("Usuário invalido!\rO sistema será fechado."),
         QStringLiteral("Usuário invalido!\nO sistema será fechado."), 2},
        {"CR LF", QStringLiteral("Registro inexistente!\r\nOperação cancelada!"),
         QStringLiteral("Registro inexistente!\nOperação cancelada!"), 2},
        {"line feed", QStringLiteral("O quarteirão não esta cadastrado! \n Caso você desejar"),
         QStringLiteral("O quarteirão não esta cadastrado! \n Caso você desejar"), 2},
        {"three lines", QStringLiteral("Deseja realmente devolver?\r Grande.: 1\r Médio..: 2"),
         QStringLiteral("Deseja realmente devolver?\n Grande.: 1\n Médio..: 2"), 3},
        {"markup", QStringLiteral("<b>Lote</b> & <i>kit</i>\rA < B"), QStringLiteral("<b>Lote</b> & <i>kit</i>\nA < B"), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        QString labelText;
        Qt::TextFormat format = Qt::AutoText;
        int labelHeight = 0;
        int lineSpacing = 0;
        vetra::test::whenModalShown(
            [&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                ASSERT_NE(box, nullptr);
                text = box->text();
                format = box->textFormat();
                // qt_msgbox_label is the object name Qt gives the label that holds a message box's
                // text.
                auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                labelText = label->text();
                // Plain text keeps markup-looking input such as <b> or & as typed, where AutoText
                // could render it as rich text.
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                // The label's size hint grows with its line count, which the bounds below compare
                // against the font's line spacing.
                labelHeight = label->sizeHint().height();
                lineSpacing = label->fontMetrics().lineSpacing();
                box->button(QMessageBox::Ok)->click();
            },
            [] { ADD_FAILURE() << "no box appeared"; });
        boxes.info(c.text);
        EXPECT_EQ(text, c.shown);
        EXPECT_EQ(labelText, c.shown);
        EXPECT_EQ(format, Qt::PlainText);
        ASSERT_GT(lineSpacing, 0);
        // As many lines as parts: taller than one line fewer, not as tall as one line more.
        EXPECT_GT(labelHeight, (c.lines - 1) * lineSpacing);
        // For example, with a line spacing of 15 and three lines, the height must lie strictly
        // between 30 and 60.
        EXPECT_LT(labelHeight, (c.lines + 1) * lineSpacing);
    }
}

// The real box matches what the recorder saw for notImplemented: a No button only, with the
// Information icon.
TEST_F(MessageBoxTest, NotImplementedHasNoAsItsOnlyButton)
{
    QList<QMessageBox::StandardButton> buttons;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    vetra::test::whenModalShown(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *b : box->buttons())
                buttons.append(box->standardButton(b));
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::No)->click();
        },
        [] { ADD_FAILURE() << "no box appeared"; });
    boxes.notImplemented();
    EXPECT_EQ(buttons, QList<QMessageBox::StandardButton>{QMessageBox::No});
    EXPECT_EQ(text, QStringLiteral("Em construção!"));
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST_F(MessageBoxTest, TheBoxesAreInUseWhenNoTestServiceIs)
{
    // With no recorder alive, messages() is the MessageBoxService, so error puts up a real box
    // with the Critical icon.
    EXPECT_NE(dynamic_cast<MessageBoxService *>(&messages()), nullptr);
    QString text;
    vetra::test::whenModalShown(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->button(QMessageBox::Ok)->click();
        },
        [] { ADD_FAILURE() << "no box appeared"; });
    messages().error(QStringLiteral("Erro ao gravar!"));
    EXPECT_EQ(text, QStringLiteral("Erro ao gravar!"));
}

} // namespace
