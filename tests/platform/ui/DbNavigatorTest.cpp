#include "DataAwareTest.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QPushButton>
#include <QTest>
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
    EXPECT_EQ(enabled(nav), QStringLiteral("----"));

    q->open();
    struct Step
    {
        Button click;
        const char *name;
        const char *enabled;
    };
    const Step steps[] = {
        {Button::Next, "MIAU", "FPNL"},
        {Button::Last, "TROVÃO", "FP--"},
        {Button::Prior, "MIAU", "FPNL"},
        {Button::Prior, "REX", "FPNL"}, // the first row, but not bof until a move tries to go past it
        {Button::Prior, "REX", "--NL"},
        {Button::Last, "TROVÃO", "FP--"},
        {Button::First, "REX", "--NL"},
    };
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
    q->setSql(QStringLiteral("select * from Animal where Cod < 0"));
    q->open();
    EXPECT_EQ(enabled(nav), QStringLiteral("----")); // empty: bof and eof at once
}

TEST_F(DbNavigatorTest, ButtonsAreNamedTakeNoFocusAndNeverDefault)
{
    auto *nav = add<DbNavigator>(QStringLiteral("navPrincipal"));
    const QStringList defaults = {QStringLiteral("btnPrimeiro"), QStringLiteral("btnAnterior"),
                                  QStringLiteral("btnProximo"), QStringLiteral("btnUltimo")};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = nav->button(Button(i));
        EXPECT_EQ(b->objectName(), defaults.at(i));
        EXPECT_FALSE(b->autoDefault());
        EXPECT_FALSE(b->isDefault());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(b->accessibleName().isEmpty());
    }
    nav->setButtonNames(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"));
    EXPECT_EQ(vetra::test::child<QPushButton>(nav, QStringLiteral("c")), nav->button(Button::Next));
}

TEST_F(DbNavigatorTest, AMoveFromAnEditedRowPostsItOrStopsOnABadDate)
{
    auto q = animals();
    auto *nav = add<DbNavigator>(QStringLiteral("navPrincipal"));
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    auto *nascimento = add<DbEdit>(QStringLiteral("edtNascimento"));
    nav->bind(*q);
    nome->bind(*q, QStringLiteral("Nome"));
    nascimento->bind(*q, QStringLiteral("Nascimento"));
    showForm();
    q->open();
    q->edit();
    nome->setFocus(Qt::OtherFocusReason);
    nome->selectAll();
    vetra::test::typeText(nome, QStringLiteral("RÉX"));
    QTest::mouseClick(nav->button(Button::Next), Qt::LeftButton);
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->row(), 1);
    EXPECT_EQ(q->value(0, q->fieldIndex(QStringLiteral("Nome"))).toString(), QStringLiteral("RÉX"));

    // The error box tells it; the row stays in edit.
    vetra::test::MessageRecorder messages;
    q->edit();
    nascimento->setFocus(Qt::OtherFocusReason);
    nascimento->selectAll();
    QTest::keyClicks(nascimento, "2021");
    QTest::mouseClick(nav->button(Button::Next), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'2021' não é uma data válida")});
    EXPECT_EQ(q->state(), Query::State::Edit);
    EXPECT_EQ(q->row(), 1);
}

} // namespace
