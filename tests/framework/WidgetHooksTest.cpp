// The hooks declared per widget: a press runs the action and still reaches the widget; the focus
// coming in or going out runs it however it moved (keys, a click, a call), the widget's own popup
// only where asked; a key runs it first and reaches the widget unless the action took it; and a
// hook belongs to its widget and goes with it, and runs nothing of an owner being destroyed.

#include "framework/WidgetHooks.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using vetra::framework::onArrive;
using vetra::framework::onClick;
using vetra::framework::onDepart;
using vetra::framework::onKeyDown;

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

    // What the hooks saw; declared before the dialog, which may still move the focus as it goes.
    QStringList seen;
    int presses = 0;
    int otherPresses = 0;
    QList<int> keys;
    QDialog dialog;
    QLabel *label;
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *button;
};

TEST_F(WidgetHooks, APressRunsTheActionAndStillReachesTheWidget)
{
    onClick(&dialog, label, [this] { ++presses; });
    onClick(&dialog, button, [this] { ++otherPresses; });
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicked] { ++clicked; });

    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(presses, 2);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(presses, 2);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(otherPresses, 1);
    EXPECT_EQ(clicked, 1);   // the button still had its click
}

TEST_F(WidgetHooks, TheFocusComingInRunsTheActionHoweverItCame)
{
    int &arrivals = presses;
    onArrive(&dialog, second, [this] { ++presses; });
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

TEST_F(WidgetHooks, TheFieldsOwnPopupIsNoComingOrGoingUnlessAsked)
{
    button->setFocus(Qt::TabFocusReason);
    onArrive(&dialog, first, [this] { seen << QStringLiteral("in"); });
    onDepart(&dialog, first, [this] { seen << QStringLiteral("out"); });
    onArrive(&dialog, second, [this] { seen << QStringLiteral("in too"); }, true);
    onDepart(&dialog, second, [this] { seen << QStringLiteral("out too"); }, true);
    for (QWidget *field : {static_cast<QWidget *>(first), static_cast<QWidget *>(second)}) {
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(field, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(field, &in);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("out too"), QStringLiteral("in too")}));
    seen.clear();
    first->setFocus(Qt::TabFocusReason);
    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("in too")}));
}

TEST_F(WidgetHooks, AKeyTheActionTookNeverReachesTheWidget)
{
    // Digits are taken and shown as a word; anything else goes on.
    onKeyDown(&dialog, first, [this](const QKeyEvent &key) {
        keys << key.key();
        if (!key.text().isEmpty() && key.text().at(0).isDigit()) {
            first->setText(QStringLiteral("número"));
            return true;
        }
        return false;
    });
    first->setFocus();
    QTest::keyClicks(first, "a1b");
    EXPECT_EQ(first->text(), QStringLiteral("númerob"));
    EXPECT_EQ(keys, (QList<int>{Qt::Key_A, Qt::Key_1, Qt::Key_B}));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(WidgetHooks, AHookIsOwnedByItsWidgetAndGoesWithIt)
{
    QPointer<QLabel> gone = new QLabel(QStringLiteral("x"), &dialog);
    const qsizetype before = gone->children().size();
    onClick(&dialog, gone, [this] { ++presses; });
    onArrive(&dialog, gone, [this] { ++presses; });
    ASSERT_EQ(gone->children().size(), before + 2);
    QPointer<QObject> hook = gone->children().constLast();
    delete gone;
    EXPECT_TRUE(hook.isNull());
    EXPECT_EQ(presses, 0);
}

// A screen whose field reports its leaving, and says when its destruction reached the dialog.
class Owner : public vetra::ui::Screen
{
public:
    Owner(QList<bool> *leftWhileDying, bool *dying)
        : m_dying(dying)
    {
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(new QLineEdit);
        onDepart(this, field, [leftWhileDying, dying] { *leftWhileDying << *dying; }, true);
    }
    ~Owner() override { *m_dying = true; }   // the screen's class is the last one before the dialog
    QLineEdit *field;

private:
    bool *m_dying;
};

TEST(WidgetHooksOwner, NothingRunsOnceTheOwnersDestructionBegan)
{
    QList<bool> leftWhileDying;
    bool dying = false;
    auto *owner = new Owner(&leftWhileDying, &dying);
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
    owner->field->setFocus();
    QTest::keyClick(owner->field, Qt::Key_Tab);
    EXPECT_EQ(leftWhileDying, QList<bool>{false});
    owner->field->setFocus();
    delete owner;   // hiding as it goes takes the focus from the field
    EXPECT_TRUE(dying);
    EXPECT_EQ(leftWhileDying, QList<bool>{false});
}

} // namespace widget_hooks
