// The declarations per field beyond the keys: a press runs the action and still reaches the
// widget; the focus coming in or going out runs it however it moved (keys, a click, a call), the
// field's own popup and other windows only where asked; a key handler runs first and the widget
// never sees a key it took; a page's first showing runs once; a part inside a screen declares the
// same with the screen's rules; declarations go with their field or part, and nothing runs once
// the owner's destruction left the class that declared it.

#include "support/Keyboard.h"
#include "platform/ui/FieldHooksTest.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using vetra::ui::FieldHooks;
using vetra::ui::Screen;
using FocusChange = FieldHooks::FocusChange;

namespace field_hooks {

class HooksScreen : public Screen
{
public:
    HooksScreen()
    {
        auto *layout = new QVBoxLayout(this);
        first = makeField<QLineEdit>(QStringLiteral("edtPrimeiro"));
        second = makeField<QLineEdit>(QStringLiteral("edtSegundo"));
        label = makeLabel(QStringLiteral("Distrito:"), first, QStringLiteral("lblDistrito"));
        button = makeButton(QStringLiteral("bitOk"), QStringLiteral("OK"));
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(first),
                           static_cast<QWidget *>(second), static_cast<QWidget *>(button)})
            layout->addWidget(w);
    }
    using Screen::onClick;
    using Screen::onFirstShown;
    using Screen::onFocusIn;
    using Screen::onFocusOut;
    using Screen::onKeyPress;

    QLabel *label;
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *button;
};

class Hooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // What the handlers saw; declared before the screen, which may still move the focus as it goes.
    QStringList seen;
    int presses = 0;
    int otherPresses = 0;
    QList<int> keys;
    HooksScreen screen;
};

TEST_F(Hooks, APressRunsTheActionAndStillReachesTheWidget)
{
    screen.onClick(screen.label, [this] { ++presses; });
    screen.onClick(screen.button, [this] { ++otherPresses; });
    int clicked = 0;
    QObject::connect(screen.button, &QPushButton::clicked, [&clicked] { ++clicked; });

    QTest::mouseClick(screen.label, Qt::LeftButton);
    QTest::mouseClick(screen.label, Qt::RightButton);
    EXPECT_EQ(presses, 2);
    QTest::mouseClick(screen.first, Qt::LeftButton);
    EXPECT_EQ(presses, 2);
    QTest::mouseClick(screen.button, Qt::LeftButton);
    EXPECT_EQ(otherPresses, 1);
    EXPECT_EQ(clicked, 1);   // the button still had its click
}

TEST_F(Hooks, TheFocusComingInRunsTheActionHoweverItCame)
{
    int &arrivals = presses;
    screen.onFocusIn(screen.second, [this] { ++presses; });
    screen.first->setFocus();
    EXPECT_EQ(arrivals, 0);
    vetra::test::press(screen.first, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), screen.second);
    EXPECT_EQ(arrivals, 1);
    vetra::test::press(screen.second, Qt::Key_A);   // typing is no arrival
    EXPECT_EQ(arrivals, 1);
    screen.first->setFocus();
    QTest::mouseClick(screen.second, Qt::LeftButton);
    EXPECT_EQ(arrivals, 2);
    screen.first->setFocus();
    screen.second->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(screen.second->text(), QStringLiteral("a"));
}

TEST_F(Hooks, ThePopupAndOtherWindowsAreNoComingOrGoingUnlessAsked)
{
    screen.button->setFocus(Qt::TabFocusReason);
    auto *third = new QLineEdit(&screen);
    screen.layout()->addWidget(third);
    third->show();
    screen.onFocusIn(screen.first, [this] { seen << QStringLiteral("in"); }, FocusChange::NotOwnPopup);
    screen.onFocusOut(screen.first, [this] { seen << QStringLiteral("out"); }, FocusChange::NotOwnPopup);
    screen.onFocusIn(screen.second, [this] { seen << QStringLiteral("in too"); });
    screen.onFocusOut(screen.second, [this] { seen << QStringLiteral("out too"); });
    screen.onFocusIn(third, [this] { seen << QStringLiteral("in here"); }, FocusChange::WithinWindow);
    screen.onFocusOut(third, [this] { seen << QStringLiteral("out here"); }, FocusChange::WithinWindow);
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        for (QWidget *field : {static_cast<QWidget *>(screen.first), static_cast<QWidget *>(screen.second),
                               static_cast<QWidget *>(third)}) {
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(field, &out);
            QFocusEvent in(QEvent::FocusIn, reason);
            QApplication::sendEvent(field, &in);
        }
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("out too"), QStringLiteral("in too"), QStringLiteral("out"),
                                 QStringLiteral("in"), QStringLiteral("out too"), QStringLiteral("in too")}));
    seen.clear();
    screen.first->setFocus(Qt::TabFocusReason);
    screen.second->setFocus(Qt::TabFocusReason);
    third->setFocus(Qt::MouseFocusReason);
    screen.first->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("in too"),
                                 QStringLiteral("out too"), QStringLiteral("in here"), QStringLiteral("out here"),
                                 QStringLiteral("in")}));
}

TEST_F(Hooks, AKeyTheHandlerTookNeverReachesTheWidget)
{
    // Digits are taken and shown as a word; anything else goes on.
    screen.onKeyPress(screen.first, [this](const QKeyEvent *key) {
        keys << key->key();
        if (!key->text().isEmpty() && key->text().at(0).isDigit()) {
            screen.first->setText(QStringLiteral("número"));
            return true;
        }
        return false;
    });
    screen.first->setFocus();
    vetra::test::type(screen.first, "a1b");
    EXPECT_EQ(screen.first->text(), QStringLiteral("númerob"));
    EXPECT_EQ(keys, (QList<int>{Qt::Key_A, Qt::Key_1, Qt::Key_B}));
    vetra::test::press(screen.first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen.second);
}

TEST_F(Hooks, AWidgetsDeclarationsGoWithIt)
{
    QPointer<QLabel> gone = new QLabel(QStringLiteral("x"), &screen);
    screen.layout()->addWidget(gone);
    gone->show();
    screen.onClick(gone, [this] { ++presses; });
    screen.onClick(screen.label, [this] { ++otherPresses; });
    delete gone;
    // A widget built after it, at its address or not, has none of them.
    auto *next = new QLabel(QStringLiteral("y"), &screen);
    screen.layout()->addWidget(next);
    next->show();
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(screen.label, Qt::LeftButton);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(otherPresses, 1);
}

TEST(FirstShown, RunsOnceThePageFirstShows)
{
    HooksScreen screen;
    auto *tabs = new QTabWidget(&screen);
    screen.layout()->addWidget(tabs);
    auto *front = new QWidget;
    auto *behind = new QWidget;
    tabs->addTab(front, QStringLiteral("Principal"));
    tabs->addTab(behind, QStringLiteral("Banco"));
    int frontShown = 0;
    int behindShown = 0;
    screen.onFirstShown(front, [&frontShown] { ++frontShown; });
    FieldHooks::of(behind).onFirstShown(behind, [&behindShown] { ++behindShown; });
    EXPECT_EQ(frontShown, 0);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(frontShown, 1);
    EXPECT_EQ(behindShown, 0);
    tabs->setCurrentWidget(behind);
    EXPECT_EQ(behindShown, 1);
    tabs->setCurrentWidget(front);
    tabs->setCurrentWidget(behind);
    screen.hide();
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(frontShown, 1);
    EXPECT_EQ(behindShown, 1);
}

// A group of fields built inside a screen, declaring its own hooks: Enter checks its code and moves
// on by the screen's tab order; leaving its field for the screen's field is watched.
class CodePart : public QWidget
{
public:
    CodePart(QStringList *seen, QWidget *watchedElsewhere)
    {
        code = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(code);
        FieldHooks &hooks = FieldHooks::of(this);
        hooks.onEnterCheck(code, [this, seen] {
            *seen << QStringLiteral("check ") + code->text();
            return !code->text().isEmpty();
        });
        hooks.onFocusIn(watchedElsewhere, [seen] { *seen << QStringLiteral("part saw"); });
    }
    QLineEdit *code;
};

TEST_F(Hooks, APartDeclaresWithTheScreensRulesAndItsDeclarationsGoWithIt)
{
    QPointer<CodePart> part = new CodePart(&seen, screen.second);
    static_cast<QVBoxLayout *>(screen.layout())->insertWidget(0, part);
    part->show();
    QWidget::setTabOrder(part->code, screen.first);
    part->code->setFocus();
    vetra::test::press(part->code, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), part->code);
    vetra::test::type(part->code, "12");
    vetra::test::press(part->code, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.first);
    screen.second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("check "), QStringLiteral("check 12"), QStringLiteral("part saw")}));

    seen.clear();
    delete part;
    screen.first->setFocus(Qt::TabFocusReason);
    screen.second->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(seen.isEmpty());
}

TEST(HooksOwner, NothingRunsOnceTheDestructionLeftTheDeclaringClass)
{
    QList<bool> leftWhileDying;
    bool dying = false;
    auto *member = new Member(&leftWhileDying, &dying);
    member->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(member));
    member->field->setFocus();
    vetra::test::press(member->field, Qt::Key_Tab);
    EXPECT_EQ(leftWhileDying, QList<bool>{false});
    member->field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), member->field);
    delete member;   // the family's destructor takes the focus from the field
    EXPECT_TRUE(dying);
    EXPECT_EQ(leftWhileDying, QList<bool>{false});
}

} // namespace field_hooks
