#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Translations.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QAbstractButton>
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
    QString m_saved;
};

TEST(MessageServiceTest, DisplayTextBreaksLinesAtCarriageReturns)
{
    EXPECT_EQ(MessageService::displayText(QStringLiteral("Falta o nome.\rOperação cancelada!")),
              QStringLiteral("Falta o nome.\nOperação cancelada!"));
    EXPECT_EQ(MessageService::displayText(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(MessageService::displayText(QStringLiteral("sem quebra")), QStringLiteral("sem quebra"));
}

TEST(MessageServiceTest, EachCallIsRecordedWithItsKindButtonsAndTitle)
{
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
    const QString twoLines = QStringLiteral("Registro inexistente!\rOperação cancelada!");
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
        MessageRecorder recorder;
        c.call(messages());
        ASSERT_EQ(recorder.entries().size(), 1);
        const MessageRecorder::Entry &e = recorder.entries().constFirst();
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.title, c.title);
        EXPECT_EQ(e.buttons, c.buttons);
    }
}

TEST(MessageServiceTest, QuestionsAnswerFromTheScriptInOrder)
{
    MessageRecorder recorder;
    recorder.answer({QMessageBox::Yes, QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel});
    recorder.answer(QMessageBox::Retry);
    EXPECT_TRUE(messages().confirm(QStringLiteral("Confirma a exclusão?")));
    EXPECT_FALSE(messages().confirm(QStringLiteral("Deseja sair?")));
    EXPECT_TRUE(messages().confirmCancel(QStringLiteral("Gravar as alterações?")));
    EXPECT_FALSE(messages().confirmCancel(QStringLiteral("Gravar as alterações?")));
    EXPECT_EQ(messages().question(QStringLiteral("Tentar de novo?"), QMessageBox::Retry | QMessageBox::Abort),
              QMessageBox::Retry);

    ASSERT_EQ(recorder.entries().size(), 5);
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
    EXPECT_NONFATAL_FAILURE(messages().confirm(QStringLiteral("Confirma?")), "is not a button of: Confirma?");
}

TEST(MessageRecorderTest, AnAnswerNeverAskedForFailsTheTest)
{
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
        EXPECT_TRUE(outer.texts().isEmpty());
    }
    EXPECT_EQ(&messages(), before);
}

// The real boxes, answered on screen.
class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(installPortugueseTranslations(*qApp)); }

    MessageBoxService boxes;
};

TEST_F(MessageBoxTest, TranslationIsInstalledOnce)
{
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
            box->button(QMessageBox::Yes)->click();
        },
        5000, [] { ADD_FAILURE() << "no box appeared"; });
    const bool answer = boxes.confirm(QStringLiteral("Confirma a exclusão?\rOperação irreversível."));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(answer);
    EXPECT_EQ(text, QStringLiteral("Confirma a exclusão?\nOperação irreversível."));
    EXPECT_EQ(title, QStringLiteral("VETRA - Zelmora"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(yes, QStringLiteral("&Sim"));
    EXPECT_EQ(no, QStringLiteral("&Não"));
    EXPECT_EQ(defaultButton, noButton);
}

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
        5000, [] { ADD_FAILURE() << "no box appeared"; });
    boxes.notImplemented();
    EXPECT_EQ(buttons, QList<QMessageBox::StandardButton>{QMessageBox::No});
    EXPECT_EQ(text, QStringLiteral("Em construção!"));
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST_F(MessageBoxTest, TheBoxesAreInUseWhenNoTestServiceIs)
{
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
        5000, [] { ADD_FAILURE() << "no box appeared"; });
    messages().error(QStringLiteral("Erro ao gravar!"));
    EXPECT_EQ(text, QStringLiteral("Erro ao gravar!"));
}

} // namespace
