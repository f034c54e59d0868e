#pragma once
// What the caret tests of bound and plain fields do alike around a screen: boxes answered from the
// keyboard, a Gravar action on its keys, and another window taking the activation for a while.

#include "support/Keyboard.h"
#include "support/uitest.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace vetra::test {

// Runs act, answering each box it shows from the keyboard with the next of answers, as the user
// does, then waits for screen to be the active window again; the boxes' texts in order.
inline QStringList answeringFromTheKeyboard(QWidget *screen, const QList<QMessageBox::StandardButton> &answers,
                                            const std::function<void()> &act)
{
    QStringList texts;
    int next = 0;
    ModalWatch watch([&](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box)
            return;
        texts << box->text();
        if (next < answers.size())
            press(box->button(answers.at(next++)), Qt::Key_Space);
    });
    act();
    EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->isActiveWindow(); }));
    return texts;
}

// "&Gravar" on Ctrl+Alt+Enter of screen, running run.
inline void addGravar(QWidget *screen, const std::function<void()> &run)
{
    auto *gravar = new QAction(QStringLiteral("&Gravar"), screen);
    gravar->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return));
    screen->addAction(gravar);
    QObject::connect(gravar, &QAction::triggered, screen, run);
}

// Another window made active, then screen again, each waited for.
inline void anotherWindowActiveThenBack(QWidget *screen)
{
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&other] { return other.isActiveWindow(); }));
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->isActiveWindow(); }));
}

} // namespace vetra::test
