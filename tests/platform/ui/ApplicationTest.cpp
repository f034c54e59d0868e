/*
 * Tests how Application turns an error into a box for the user, how it logs database failures, and
 * how it presents lists. handleEscaped and showError show exactly one error box with an OK button.
 * A DbError shows only the engine's message, while the category "vetra.db.error" receives the
 * statement, the code and the first argument. Exceptions thrown from any event handler, such as a
 * save handler's conversion, are caught through the running Application and shown, and work goes
 * on afterwards. Each test builds a MessageRecorder before acting and reads the boxes it recorded.
 */
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/uitest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vetra::ui;
using vetra::test::MessageRecorder;
using Kind = MessageService::Kind;

namespace {

TEST(ApplicationErrorBox, ShowsTheErrorsOwnTextWithOneOkButton)
{
    // An exception's own text is shown when it has one; anything else, such as a thrown int, gets
    // a generic text.
    struct Case
    {
        std::exception_ptr error;
        QString text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(std::runtime_error("Falha na conexão")), QStringLiteral("Falha na conexão")},
        {std::make_exception_ptr(ConversionError(QStringLiteral("'x' não é um valor inteiro válido"))),
         QStringLiteral("'x' não é um valor inteiro válido")},
        {std::make_exception_ptr(42), QStringLiteral("Erro inesperado.")},
    };
    for (const Case &c : cases) {
        // A fresh recorder for each case, so a size of 1 counts only this case's box.
        MessageRecorder messages;
        // Returns true when there was an error to show; a null pointer returns false instead.
        EXPECT_TRUE(Application::handleEscaped(c.error));
        ASSERT_EQ(messages.entries().size(), 1);
        const MessageRecorder::Entry &shown = messages.entries().constFirst();
        EXPECT_EQ(shown.kind, Kind::Error);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

// What the error box's log category receives while a test runs.
QStringList logged;
// Keeps only messages whose category is "vetra.db.error"; the category is checked for null before
// it is compared.
void keepDbErrorLog(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (context.category && qstrcmp(context.category, "vetra.db.error") == 0)
        logged << text;
}

TEST(ApplicationErrorBox, ADatabaseFailureShowsTheEnginesMessageAndLogsTheStatement)
{
    const QString statement = QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (:nridedis, :nrideaab, :cdquactm)");
    // Carries the code "2067", the engine's text shown to the user, and the statement that only
    // the log receives.
    const vetra::db::DbError clash(QStringLiteral("Vetra_ZPDR"), QStringLiteral("2067"),
                                   QStringLiteral("UNIQUE constraint failed: zk740008.nridedis"), statement);
    // logged is global and outlives each test, so it is emptied before lines are counted.
    logged.clear();
    // Until the previous handler is put back below, every Qt message goes to keepDbErrorLog.
    const QtMessageHandler previous = qInstallMessageHandler(keepDbErrorLog);
    // Both paths are tried, the escaped exception and the direct showError, and each must show
    // only the engine's message.
    for (const bool escaped : {true, false}) {
        SCOPED_TRACE(escaped);
        MessageRecorder messages;
        if (escaped)
            Application::handleEscaped(std::make_exception_ptr(clash));
        else
            Application::showError(clash);
        EXPECT_EQ(messages.texts(Kind::Error), QStringList{QStringLiteral("UNIQUE constraint failed: zk740008.nridedis")});
    }
    qInstallMessageHandler(previous);
    // Two lines: one log entry for each path of the loop.
    ASSERT_EQ(logged.size(), 2);
    // The log holds what the box leaves out: the statement, the code and the first argument.
    for (const QString &line : std::as_const(logged)) {
        EXPECT_TRUE(line.contains(statement)) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("2067"))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("Vetra_ZPDR"))) << line.toStdString();
    }
}

TEST(ApplicationErrorBox, NothingToShowWithoutAnError)
{
    MessageRecorder messages;
    EXPECT_FALSE(Application::handleEscaped(nullptr));
    EXPECT_TRUE(messages.entries().isEmpty());
}

// A save handler as screens write it: convert what was typed, then write.
class SaveScreen : public Screen
{
public:
    // The click handler converts the quantity, then the date, and appends to written only after
    // both succeed. A conversion that throws therefore leaves written untouched and shows no
    // success message.
    SaveScreen()
    {
        auto *layout = new QVBoxLayout(this);
        quantidade = makeField<QLineEdit>(QStringLiteral("edtQuantidade"), QStringLiteral("Quantidade"));
        data = makeField<QLineEdit>(QStringLiteral("edtData"), QStringLiteral("Data"));
        gravar = makeButton(QStringLiteral("bitGravar"), QStringLiteral("&Gravar"));
        layout->addWidget(quantidade);
        layout->addWidget(data);
        layout->addWidget(gravar);
        connect(gravar, &QPushButton::clicked, this, [this] {
            const int n = toInt(quantidade->text());
            const QDate when = toDate(data->text());
            written.append({n, when});
            messages().info(QStringLiteral("Operação realizada com sucesso!"), this);
        });
    }

    QLineEdit *quantidade;
    QLineEdit *data;
    QPushButton *gravar;
    QList<std::pair<int, QDate>> written;
};

class ApplicationNotifyTest : public ::testing::Test
{
protected:
    // The handler tests need a thrown exception to be caught by vetra::ui::Application; under any
    // other application class they cannot run.
    void SetUp() override
    {
        if (!qobject_cast<Application *>(qApp))
            GTEST_FAIL() << "the test program does not run on vetra::ui::Application";
    }
};

TEST_F(ApplicationNotifyTest, AConversionErrorStopsTheSaveBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *quantidade;
        const char *data;
        const char *error;
    };
    // In the first case the integer fails; in the second the quantity converts and the date fails.
    // Either way nothing is written and the error is the only message.
    const Case cases[] = {
        {"abc", "01/02/2024", "'abc' não é um valor inteiro válido"},
        {"12", "31/02/2024", "'31/02/2024' não é uma data válida"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        MessageRecorder messages;
        SaveScreen screen;
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        screen.quantidade->setText(QString::fromUtf8(c.quantidade));
        screen.data->setText(QString::fromUtf8(c.data));
        // The click throws inside the clicked handler; the box comes from Application, and the
        // screen must stay visible.
        QTest::mouseClick(screen.gravar, Qt::LeftButton);

        EXPECT_TRUE(screen.written.isEmpty());
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.error)});
        EXPECT_EQ(messages.entries().constFirst().kind, Kind::Error);
        EXPECT_TRUE(screen.isVisible());
    }
}

TEST_F(ApplicationNotifyTest, WorkGoesOnAfterTheErrorBox)
{
    MessageRecorder messages;
    SaveScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    vetra::test::saveScreenshot(&screen);
    // "1,5" is not an integer, so the first click stops with an error box.
    screen.quantidade->setText(QStringLiteral("1,5"));
    screen.data->setText(QStringLiteral("01/02/2024"));
    QTest::mouseClick(screen.gravar, Qt::LeftButton);
    // The button must not be left pressed after its handler threw.
    EXPECT_FALSE(screen.gravar->isDown());

    // Only the quantity changes, so the second click writes (15, 2024-02-01), and the messages
    // come in order: first the error, then the success.
    screen.quantidade->setText(QStringLiteral("15"));
    QTest::mouseClick(screen.gravar, Qt::LeftButton);
    ASSERT_EQ(screen.written.size(), 1);
    EXPECT_EQ(screen.written.constFirst().first, 15);
    EXPECT_EQ(screen.written.constFirst().second, QDate(2024, 2, 1));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("'1,5' não é um valor inteiro válido"),
                                            QStringLiteral("Operação realizada com sucesso!")}));
}

TEST_F(ApplicationNotifyTest, AnExceptionFromAnyEventHandlerReachesTheBox)
{
    // Throws only on QEvent::User; every other event goes to QWidget as usual.
    class Throwing : public QWidget
    {
    protected:
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::User)
                throw std::logic_error("Tabela zk740021 inexistente");
            return QWidget::event(e);
        }
    };
    MessageRecorder messages;
    Throwing widget;
    QEvent event(QEvent::User);
    // sendEvent passes through the application's notify, which catches the exception and shows its
    // text.
    QCoreApplication::sendEvent(&widget, &event);
    EXPECT_EQ(messages.texts(MessageService::Kind::Error), QStringList{QStringLiteral("Tabela zk740021 inexistente")});
}

// A save that tells its own failure and goes on, as some do, over a server that goes away at its
// first statement: the user is told once, and nothing more of the action reaches the server until
// the user acts again (the key answering the box does not count).
TEST_F(ApplicationNotifyTest, AnActionTheServerFailedTellsOnceAndRunsNoMoreUntilTheUserActs)
{
    auto testDb = vetra::test::TestDatabase::sqlite();
    vetra::db::Database &db = testDb->db();
    db.execDirect(QStringLiteral("CREATE TABLE tstAcao (n INTEGER NOT NULL)"));
    const auto insert = [&db](int n) {
        vetra::db::Query q(db);
        q.setSql(QStringLiteral("insert into tstAcao (n) values (:n)"));
        q.bind(QStringLiteral("n"), n);
        q.exec();
    };
    const auto rows = [&db] {
        vetra::db::Query q(db);
        q.setSql(QStringLiteral("select count(*) from tstAcao"));
        q.open();
        return q.field(0).asInt();
    };
    SaveScreen screen;
    // Drops SaveScreen's own handler so that only the one below runs on a click.
    QObject::disconnect(screen.gravar, nullptr, &screen, nullptr);
    // Tells the first insert's failure with info, then goes on to the second insert and the
    // success message anyway.
    QObject::connect(screen.gravar, &QPushButton::clicked, &screen, [&] {
        try {
            insert(1);
        } catch (const std::exception &e) {
            messages().info(vetra::db::saveFailureText(e, QStringLiteral("Erro ao gravar!")), &screen);
        }
        insert(2);
        messages().info(QStringLiteral("Operação realizada com sucesso!"), &screen);
    });
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The lost-connection text for an empty argument; the box shows it through displayText.
    const QString lost = vetra::db::DbError::connectionLostText(QString());
    {
        vetra::test::AnsweredBoxes boxes;
        // The server is set to fail at the first statement of the next click.
        vetra::db::Database::armLostServer();
        QTest::mouseClick(screen.gravar, Qt::LeftButton);
        // Exactly one box is expected, although the handler goes on to a second insert and a
        // success message after its catch.
        EXPECT_EQ(boxes.texts(), QStringList{MessageService::displayText(lost)});
    }
    // After the failure, the database stays held until the user acts.
    EXPECT_TRUE(vetra::db::Database::heldAfterServerFailure());

    // The user types: the next click saves.
    MessageRecorder messages;
    // Typing into a field counts as acting and releases the hold; neither insert of the first
    // click reached the table.
    vetra::test::type(screen.quantidade, QStringLiteral("7"));
    EXPECT_FALSE(vetra::db::Database::heldAfterServerFailure());
    EXPECT_EQ(rows(), 0);
    QTest::mouseClick(screen.gravar, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // Both inserts of the second click are stored.
    EXPECT_EQ(rows(), 2);
}

// The program's style: a list's longest item does not decide how wide its window must be. A screen
// holding a plain list and a data-aware one, each with an item of 100 characters, keeps the size it
// asked for, and the list still opens wide enough to show the item whole; a list given a width by
// its screen keeps that width.
TEST(ApplicationStyle, AListsLongestItemDoesNotWidenItsWindow)
{
    const QString longest = QStringLiteral("CF - CASAS DO FOCO COM CÃO POSITIVO: BORRIFAÇÃO DE BLOQUEIO NO RAIO DE 100 "
                                           "METROS, REVISITAS EM 60 D");
    // The item has exactly 100 characters.
    ASSERT_EQ(longest.size(), 100);
    Screen screen;
    auto *plain = new QComboBox(&screen);
    auto *bound = new DbComboBox(&screen);
    auto *layout = new QVBoxLayout(&screen);
    // The same items go into a plain list and a data-aware one, so the two behave alike.
    for (QComboBox *list : {plain, static_cast<QComboBox *>(bound)}) {
        list->addItems({QStringLiteral("AM - Amostral"), longest});
        layout->addWidget(list);
    }
    const int itemWidth = plain->fontMetrics().horizontalAdvance(longest);
    // Unless the item is wider than the 400 asked, the test could not tell a widened window.
    ASSERT_GT(itemWidth, 400) << "the item must be wider than the window asks to be";
    screen.resize(400, 200);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(screen.width(), 400);

    // Each list's minimum width stays under the window's, so the layout never needs to grow.
    EXPECT_LT(plain->minimumSizeHint().width(), 400);
    EXPECT_LT(bound->minimumSizeHint().width(), 400);
    plain->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([plain] { return plain->view()->isVisible(); }));
    // The opened popup is still at least as wide as the item, so the item shows whole.
    EXPECT_GE(plain->view()->viewport()->width(), itemWidth);
    plain->hidePopup();

    QComboBox asked;
    asked.addItem(longest);
    // A minimum contents length is still honoured: 90 characters give at least 90 widths of 'X'.
    asked.setMinimumContentsLength(90);
    EXPECT_GE(asked.minimumSizeHint().width(), 90 * asked.fontMetrics().horizontalAdvance(QLatin1Char('X')));
}

} // namespace
