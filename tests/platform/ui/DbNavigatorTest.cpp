/*
 * Exercises DbNavigator, a bar of First, Prior, Next and Last buttons bound to the animals query.
 * The enabled helper encodes which buttons are enabled as a four-letter string. The tests step
 * through clicks and check that string against the query's bof and eof. Other tests check the
 * buttons' names and focus behaviour, and that all the buttons are disabled while a row is edited
 * or inserted, so no click moves it.
 */
#include "DataAwareTest.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "support/uitest.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::db::Query;

namespace {

using DbNavigatorTest = vetra::test::DataAwareTest;
using Button = DbNavigator::Button;

// "F P N L" for the enabled buttons, "-" for a disabled one.
QString enabled(DbNavigator *nav)
{
    QString s;
    const char letters[] = "FPNL";
    // Indexes 0 to 3 are cast to Button in the order the letters FPNL name.
    for (int i = 0; i < 4; ++i)
        s += nav->button(Button(i))->isEnabled() ? QLatin1Char(letters[i]) : QLatin1Char('-');
    return s;
}

TEST_F(DbNavigatorTest, ButtonsEnableByBofAndEof)
{
    auto q = animals();
    auto *nav = add<DbNavigator>(QStringLiteral("navPrincipal"));
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    nome->bind(*q, QStringLiteral("Nome"));
    nav->bind(*q);
    showForm();
    // Before the query opens, every button is disabled.
    EXPECT_EQ(enabled(nav), QStringLiteral("----"));

    q->open();
    struct Step
    {
        Button click;
        const char *name;
        const char *enabled;
    };
    // Each step clicks one button, then expects the name shown and the set of enabled buttons;
    // after Last only First and Prior stay enabled.
    const Step steps[] = {
        {Button::Next, "MIAU", "FPNL"},
        {Button::Last, "TROVÃO", "FP--"},
        {Button::Prior, "MIAU", "FPNL"},
        {Button::Prior, "REX", "FPNL"}, // the first row, but not bof until a move tries to go past it
        {Button::Prior, "REX", "--NL"},
        {Button::Last, "TROVÃO", "FP--"},
        {Button::First, "REX", "--NL"},
    };
    // Right after open the query is at bof, so only Next and Last are enabled.
    EXPECT_EQ(enabled(nav), QStringLiteral("--NL"));
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(nav->button(s.click)->isEnabled());
        QTest::mouseClick(nav->button(s.click), Qt::LeftButton);
        EXPECT_EQ(nome->text(), QString::fromUtf8(s.name));
        EXPECT_EQ(enabled(nav), QString::fromLatin1(s.enabled));
    }

    q->close();
    EXPECT_EQ(enabled(nav), QStringLiteral("----"));
    // A condition on Cod that matches no row gives an empty result.
    q->setSql(QStringLiteral("select * from Animal where Cod < 0"));
    q->open();
    EXPECT_EQ(enabled(nav), QStringLiteral("----")); // empty: bof and eof at once
}

TEST_F(DbNavigatorTest, ButtonsAreNamedTakeNoFocusAndNeverDefault)
{
    auto *nav = add<DbNavigator>(QStringLiteral("navPrincipal"));
    const QStringList defaults = {QStringLiteral("btnPrimeiro"), QStringLiteral("btnAnterior"),
                                  QStringLiteral("btnProximo"), QStringLiteral("btnUltimo")};
    // Each button has its default name, can never become the default button, takes no focus and
    // has an accessible name.
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = nav->button(Button(i));
        EXPECT_EQ(b->objectName(), defaults.at(i));
        EXPECT_FALSE(b->autoDefault());
        EXPECT_FALSE(b->isDefault());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(b->accessibleName().isEmpty());
    }
    // setButtonNames renames the four buttons in order, so c goes to the Next button.
    nav->setButtonNames(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"));
    EXPECT_EQ(vetra::test::child<QPushButton>(nav, QStringLiteral("c")), nav->button(Button::Next));
}

// A row being inserted or edited leaves that state only through Gravar or Cancelar: no button
// moves it meanwhile, whatever row it is on; after either the buttons follow bof and eof again.
TEST_F(DbNavigatorTest, ARowBeingEditedOrInsertedStandsStillUntilPostedOrCancelled)
{
    auto q = animals();
    auto *nav = add<DbNavigator>(QStringLiteral("navPrincipal"));
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    nav->bind(*q);
    nome->bind(*q, QStringLiteral("Nome"));
    showForm();
    q->open();
    struct Case
    {
        const char *name;
        std::function<void()> start;
        std::function<void()> end;
        const char *after; // the buttons once it ended
    };
    const Case cases[] = {
        {"edited, then cancelled", [&] { q->edit(); }, [&] { q->cancel(); }, "FPNL"},
        {"edited, then posted", [&] { q->edit(); }, [&] { q->post(); }, "FPNL"},
        {"inserted, then cancelled", [&] { q->insert(); }, [&] { q->cancel(); }, "FPNL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on the middle row, where all four buttons are enabled.
        q->moveTo(1);
        ASSERT_EQ(enabled(nav), QStringLiteral("FPNL"));
        c.start();
        nome->setFocus(Qt::OtherFocusReason);
        nome->selectAll();
        vetra::test::typeText(nome, QStringLiteral("RÉX"));
        EXPECT_EQ(enabled(nav), QStringLiteral("----"));
        // Clicking every button, all of them disabled, must leave the query editing on row 1 with
        // the typed text.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(nav->button(Button(i)), Qt::LeftButton);
        EXPECT_TRUE(q->isEditing());
        EXPECT_EQ(q->row(), 1);
        EXPECT_EQ(nome->text(), QStringLiteral("RÉX"));
        // After cancel or post the buttons follow bof and eof again, so all four are enabled on
        // the middle row.
        c.end();
        EXPECT_EQ(enabled(nav), QString::fromLatin1(c.after));
    }
}

} // namespace
