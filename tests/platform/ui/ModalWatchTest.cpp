// The helpers that answer modal windows for the screen tests: what they answer, when, and that
// none of them outlives the call or the test it was armed for.

#include "support/Keyboard.h"
#include "support/uitest.h"

#include <QDialog>
#include <QLineEdit>
#include <QThread>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using vetra::test::ModalWatch;

namespace {

// A screen as the tests show theirs: modal, shown without exec().
struct ShownScreen
{
    QDialog dialog;
    ShownScreen()
    {
        dialog.setModal(true);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

// Lets the watches' polling timer fall due, as a busy machine does between arming and exec():
// the next turn of any event loop then runs it first.
void stall()
{
    QThread::msleep(30);
}

// A window over the screen, run modally after a stall, until a watch closes it.
void showOneOver(ShownScreen &screen)
{
    QDialog d(&screen.dialog);
    stall();
    d.exec();
}

} // namespace

TEST(ModalWatch, LeavesTheScreenThatWasUpAloneAndAnswersTheNextWindowOnceItIsActive)
{
    ShownScreen screen;
    QStringList handled;
    bool active = false;
    QString typedThenLeft;
    ModalWatch watch([&](QWidget *modal) {
        handled << modal->objectName();
        active = modal->isActiveWindow();
        // Leaving a field with the keyboard needs the window's activation.
        auto *first = modal->findChild<QLineEdit *>(QStringLiteral("primeiro"));
        ASSERT_NE(first, nullptr) << "handed " << modal->objectName().toStdString();
        first->setFocus();
        vetra::test::press(first, Qt::Key_Tab);
        typedThenLeft = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    });
    // The screen's own loop turns with the watch due (a search filling its grid).
    stall();
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_TRUE(screen.dialog.isVisible());

    QDialog question(&screen.dialog);
    question.setObjectName(QStringLiteral("pergunta"));
    auto *layout = new QVBoxLayout(&question);
    for (const char *name : {"primeiro", "segundo"}) {
        auto *edit = new QLineEdit(&question);
        edit->setObjectName(QString::fromLatin1(name));
        layout->addWidget(edit);
    }
    stall();
    EXPECT_EQ(question.exec(), QDialog::Rejected); // what the watch leaves open it rejects
    EXPECT_EQ(handled, QStringList{QStringLiteral("pergunta")});
    EXPECT_TRUE(active);
    EXPECT_EQ(typedThenLeft, QStringLiteral("segundo"));
    EXPECT_EQ(watch.shown(), QStringList{QStringLiteral("QDialog")});
    EXPECT_TRUE(screen.dialog.isVisible());
}

TEST(ModalWatch, AnswersUpToItsLimitAndNothingOnceStopped)
{
    ShownScreen screen;
    int handled = 0;
    ModalWatch once([&](QWidget *) { ++handled; }, 1);
    showOneOver(screen);
    ModalWatch closer(nullptr);
    showOneOver(screen);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(once.shown().size(), 1);
    EXPECT_EQ(closer.shown().size(), 1);
    closer.stop();
    ModalWatch last(nullptr);
    showOneOver(screen);
    EXPECT_EQ(closer.shown().size(), 1);
    EXPECT_EQ(last.shown().size(), 1);
}

TEST(WhenModalShown, AWatchWhoseWindowNeverCameEndsWithTheTestAndSaysSo)
{
    ShownScreen screen;
    int handled = 0;
    int neverShown = 0;
    vetra::test::whenModalShown([&](QWidget *) { ++handled; }, [&] { ++neverShown; });
    // The end of a test (the test programs' main does this).
    vetra::test::dropModalWatches();
    EXPECT_EQ(neverShown, 1);
    {
        // A window coming afterwards is left to whoever watches then.
        ModalWatch closer(nullptr);
        showOneOver(screen);
        EXPECT_EQ(closer.shown().size(), 1);
    }
    EXPECT_EQ(handled, 0);

    // One that saw its window says nothing at the end.
    int answered = 0;
    vetra::test::whenModalShown([&](QWidget *) { ++answered; }, [] { ADD_FAILURE() << "said it never came"; });
    showOneOver(screen);
    vetra::test::dropModalWatches();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(neverShown, 1);
}

TEST(ModalDuring, TellsWhetherTheCallShowedAWindowAndEndsWithIt)
{
    ShownScreen screen;
    int handled = 0;
    EXPECT_FALSE(vetra::test::modalDuring([] { stall(); }, [&](QWidget *) { ++handled; }));
    EXPECT_TRUE(vetra::test::modalDuring(
        [&] {
            QDialog d(&screen.dialog);
            d.exec();
        },
        [&](QWidget *modal) {
            ++handled;
            EXPECT_TRUE(modal->isActiveWindow());
        }));
    EXPECT_EQ(handled, 1);
    // A window that what the call left queued puts up counts too.
    EXPECT_TRUE(vetra::test::modalDuring(
        [&] {
            QMetaObject::invokeMethod(
                &screen.dialog,
                [&] {
                    QDialog d(&screen.dialog);
                    d.exec();
                },
                Qt::QueuedConnection);
        },
        [&](QWidget *) { ++handled; }));
    EXPECT_EQ(handled, 2);
    // Once the call is over, nothing is answered.
    ModalWatch closer(nullptr);
    QDialog after(&screen.dialog);
    stall();
    after.exec();
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(closer.shown().size(), 1);
}
