#pragma once
// The fixture of the screen tests: a fresh database of either engine with a central user logged in
// (StaffDbTest), plus showing a screen and finding its widgets by object name. The test helpers
// the screen tests call unqualified are brought in here once.

#include "support/StaffFixture.h"

#include <QTest>
#include <QWidget>

namespace vetra::test {

class ScreenDbTest : public StaffDbTest
{
protected:
    // Shows the screen and waits until it is the active window.
    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return child<T>(screen, QString::fromLatin1(name));
    }
};

} // namespace vetra::test

using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
