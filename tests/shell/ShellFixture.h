#pragma once
// What the shell's screen tests share: showing a screen, its OK button, the message of a save.

#include "support/uitest.h"

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

namespace vetra::test {

inline void showScreen(QWidget &screen)
{
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
}

inline void clickOk(QWidget *screen)
{
    QTest::mouseClick(child<QPushButton>(screen, QStringLiteral("bitOk")), Qt::LeftButton);
}

// What a register says after it saved.
inline const QString kSaved = QStringLiteral("Operação realizada com sucesso!");

} // namespace vetra::test
