// An edit's exit handler runs when the user leaves the edit, not when a box or another window
// comes over it; one skipped so runs at the next leaving, even with the text unchanged.

#include "platform/ui/FieldExit.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"
#include "support/uitest.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace field_exit {

// A block number edit whose exit pads the number to five digits, and the field after it.
class BlockScreen : public vetra::ui::Screen
{
public:
    BlockScreen()
    {
        auto *layout = new QVBoxLayout(this);
        quadra = makeField<QLineEdit>(QStringLiteral("edtQuadra"), QStringLiteral("Quadra"));
        outro = makeField<QLineEdit>(QStringLiteral("edtOutro"), QStringLiteral("Outro"));
        layout->addWidget(quadra);
        layout->addWidget(outro);
        vetra::ui::onExit(quadra, this, [this] {
            ++exits;
            quadra->setText(quadra->text().rightJustified(5, QLatin1Char('0')));
        });
    }

    QLineEdit *quadra;
    QLineEdit *outro;
    int exits = 0;
};

void anotherWindowAndBack(QWidget &screen)
{
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&other] { return other.isActiveWindow(); }));
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&screen] { return screen.isActiveWindow(); }));
}

} // namespace field_exit

TEST(FieldExit, RunsWhenTheUserLeavesTheEditNotWhenAnotherWindowComesOverIt)
{
    field_exit::BlockScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    vetra::test::type(screen.quadra, QStringLiteral("123"));
    screen.quadra->setCursorPosition(1);
    field_exit::anotherWindowAndBack(screen);
    EXPECT_EQ(screen.exits, 0);
    ASSERT_TRUE(screen.quadra->hasFocus());
    EXPECT_EQ(screen.quadra->text(), QStringLiteral("123"));
    EXPECT_EQ(screen.quadra->cursorPosition(), 1);

    // Left untouched since: the exit skipped runs now.
    vetra::test::press(Qt::Key_Tab);
    EXPECT_TRUE(screen.outro->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&screen] { return screen.exits == 1; }));
    EXPECT_EQ(screen.quadra->text(), QStringLiteral("00123"));

    // Typed into again after another window, then left: one exit.
    vetra::test::type(screen.quadra, QStringLiteral("4"));
    field_exit::anotherWindowAndBack(screen);
    vetra::test::type(QStringLiteral("5"));
    vetra::test::press(Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(screen.exits, 2);
}

} // namespace
