// The mouse and focus hooks declared per widget: a press runs the action and still reaches the
// widget, the focus coming in runs it however it came (keys, a click, a call), and nothing else
// does; a hook belongs to its widget and goes with it.

#include "framework/WidgetHooks.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using vetra::framework::onArrive;
using vetra::framework::onClick;

namespace widget_hooks {

class WidgetHooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&dialog);
        label = new QLabel(QStringLiteral("Distrito:"));
        first = new QLineEdit;
        second = new QLineEdit;
        button = new QPushButton(QStringLiteral("OK"));
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                           static_cast<QWidget *>(button)})
            layout->addWidget(w);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QDialog dialog;
    QLabel *label;
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *button;
};

TEST_F(WidgetHooks, APressRunsTheActionAndStillReachesTheWidget)
{
    int labelPresses = 0;
    int buttonPresses = 0;
    onClick(label, [&] { ++labelPresses; });
    onClick(button, [&] { ++buttonPresses; });
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });

    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(labelPresses, 2);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(labelPresses, 2);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_EQ(clicked, 1);   // the button still had its click
}

TEST_F(WidgetHooks, TheFocusComingInRunsTheActionHoweverItCame)
{
    int arrivals = 0;
    onArrive(second, [&] { ++arrivals; });
    first->setFocus();
    EXPECT_EQ(arrivals, 0);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(arrivals, 1);
    QTest::keyClick(second, Qt::Key_A);   // typing is no arrival
    EXPECT_EQ(arrivals, 1);
    first->setFocus();
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(arrivals, 2);
    first->setFocus();
    second->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(second->text(), QStringLiteral("a"));
}

TEST_F(WidgetHooks, AHookIsOwnedByItsWidgetAndGoesWithIt)
{
    int presses = 0;
    QPointer<QLabel> gone = new QLabel(QStringLiteral("x"), &dialog);
    const qsizetype before = gone->children().size();
    onClick(gone, [&] { ++presses; });
    onArrive(gone, [&] { ++presses; });
    ASSERT_EQ(gone->children().size(), before + 2);
    QPointer<QObject> hook = gone->children().constLast();
    delete gone;
    EXPECT_TRUE(hook.isNull());
    EXPECT_EQ(presses, 0);
}

} // namespace widget_hooks
