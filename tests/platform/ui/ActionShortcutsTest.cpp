// A screen's action shortcuts come before its fields' own keys: the record moves and Alterar
// reach the actions from an edit, a list, a date field, a memo and a grid; keys no enabled
// action claims, and every key of another window, stay the field's.

#include "support/Keyboard.h"
#include "DataAwareTest.h"

#include "platform/ui/DatasetActions.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::db::Query;
using Action = DatasetActions::Action;

namespace {

// A screen with the dataset actions on a tool bar, under the Ctrl shortcuts the registers give
// them, over fields that each claim some of those keys for themselves.
class ActionScreen : public Screen
{
public:
    ActionScreen(Query *query, const QString &text)
    {
        auto *layout = new QVBoxLayout(this);
        if (query) {
            actions = new DatasetActions(*query, this);
            const std::pair<Action, QKeySequence> keys[] = {
                {Action::Edit, QKeySequence(Qt::CTRL | Qt::Key_A)},     {Action::First, QKeySequence(Qt::CTRL | Qt::Key_Home)},
                {Action::Prior, QKeySequence(Qt::CTRL | Qt::Key_Left)}, {Action::Next, QKeySequence(Qt::CTRL | Qt::Key_Right)},
                {Action::Last, QKeySequence(Qt::CTRL | Qt::Key_End)},
            };
            for (const auto &[which, key] : keys)
                actions->action(which)->setShortcut(key);
            auto *bar = new QToolBar(this);
            bar->addActions(actions->actions());
            layout->addWidget(bar);
        }
        auto *edit = makeField<QLineEdit>(QStringLiteral("edit"), QStringLiteral("Nome"));
        edit->setText(text);
        auto *list = makeField<QComboBox>(QStringLiteral("list"), QStringLiteral("Espécie"));
        list->setEditable(true);
        list->addItems({text, QStringLiteral("FELINA")});
        auto *date = makeField<DateEdit>(QStringLiteral("date"), QStringLiteral("Nascimento"));
        auto *memo = makeField<QPlainTextEdit>(QStringLiteral("memo"), QStringLiteral("Obs"));
        memo->setPlainText(text);
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(list), static_cast<QWidget *>(date),
                           static_cast<QWidget *>(memo)})
            layout->addWidget(w);
        if (query) {
            auto *grid = new DbGrid(this);
            grid->setObjectName(QStringLiteral("grid"));
            grid->addColumn(QStringLiteral("Nome"), QStringLiteral("Nome"));
            grid->bind(*query);
            layout->addWidget(grid);
        }
    }

    DatasetActions *actions = nullptr;
};

class ActionShortcutsTest : public vetra::test::DataAwareTest
{
protected:
    std::unique_ptr<ActionScreen> show(Query *query, const QString &text = QStringLiteral("ALFA BETA"))
    {
        auto screen = std::make_unique<ActionScreen>(query, text);
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return screen;
    }

    static QWidget *focus(QWidget *screen, const QString &name)
    {
        auto *w = screen->findChild<QWidget *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        if (w) {
            w->setFocus(Qt::OtherFocusReason);
            EXPECT_TRUE(w->hasFocus()) << name.toStdString();
        }
        return w;
    }
};

const char *const fieldNames[] = {"edit", "list", "date", "memo", "grid"};

TEST_F(ActionShortcutsTest, TheRecordMovesReachTheirActionsFromEveryKindOfField)
{
    auto q = animals();
    q->open();
    auto screen = show(q.get());
    struct Case
    {
        Qt::Key key;
        int expectedRow;
    };
    // From the middle row of three.
    const Case cases[] = {{Qt::Key_Home, 0}, {Qt::Key_Left, 0}, {Qt::Key_Right, 2}, {Qt::Key_End, 2}};
    for (const char *name : fieldNames) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(name) + " " + QKeySequence(c.key).toString().toStdString());
            q->moveTo(1);
            screen->actions->update();
            QWidget *field = focus(screen.get(), QString::fromLatin1(name));
            vetra::test::press(field, c.key, Qt::ControlModifier);
            EXPECT_EQ(q->row(), c.expectedRow);
            EXPECT_TRUE(field->hasFocus());
        }
    }
}

TEST_F(ActionShortcutsTest, CtrlAEntersEditModeFromEveryKindOfField)
{
    auto q = animals();
    q->open();
    auto screen = show(q.get());
    for (const char *name : fieldNames) {
        SCOPED_TRACE(name);
        q->cancel();
        ASSERT_FALSE(q->isEditing());
        vetra::test::press(focus(screen.get(), QString::fromLatin1(name)), Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(q->isEditing());
    }
}

TEST_F(ActionShortcutsTest, KeysNoEnabledActionClaimsStayTheFields)
{
    auto q = animals();
    q->open();
    auto screen = show(q.get());
    auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("edit"));

    // On the first row Primeiro and Anterior are disabled: Ctrl+Left moves by a word.
    ASSERT_EQ(q->row(), 0);
    ASSERT_FALSE(screen->actions->action(Action::Prior)->isEnabled());
    focus(screen.get(), QStringLiteral("edit"));
    edit->end(false);
    vetra::test::press(edit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(edit->cursorPosition(), 5);
    EXPECT_EQ(q->row(), 0);

    // While a row is edited Alterar is disabled: Ctrl+A selects the edit's text.
    q->edit();
    vetra::test::press(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("ALFA BETA"));

    // No action has Ctrl+Backspace here: it deletes the word before the cursor.
    edit->end(false);
    vetra::test::press(edit, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("ALFA "));
}

// While a row is being edited the moves are disabled, so their keys are the field's own again:
// the cursor moves in the text (a line edit has no use for Ctrl+Home and Ctrl+End), the row stays
// where it is and stays in edit.
TEST_F(ActionShortcutsTest, WhileARowIsEditedTheMoveKeysStayTheFields)
{
    auto q = animals();
    q->open();
    q->moveTo(1);
    auto screen = show(q.get());
    q->edit();
    auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("edit"));
    auto *memo = screen->findChild<QPlainTextEdit *>(QStringLiteral("memo"));
    const auto cursor = [&](QWidget *field) {
        return field == edit ? edit->cursorPosition() : memo->textCursor().position();
    };
    const auto place = [&](QWidget *field, int at) {
        if (field == edit) {
            edit->setCursorPosition(at);
            return;
        }
        QTextCursor c = memo->textCursor();
        c.setPosition(at);
        memo->setTextCursor(c);
    };
    struct Case
    {
        QWidget *field;
        Qt::Key key;
        int from;
        int to;
    };
    // In "ALFA BETA".
    const Case cases[] = {{edit, Qt::Key_Left, 9, 5}, {edit, Qt::Key_Right, 0, 5},  {edit, Qt::Key_Home, 9, 9},
                          {edit, Qt::Key_End, 0, 0},  {memo, Qt::Key_Home, 9, 0},   {memo, Qt::Key_Left, 9, 5},
                          {memo, Qt::Key_Right, 0, 5}, {memo, Qt::Key_End, 0, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString() + " " + QKeySequence(c.key).toString().toStdString());
        focus(screen.get(), c.field->objectName());
        place(c.field, c.from);
        vetra::test::press(c.field, c.key, Qt::ControlModifier);
        EXPECT_EQ(cursor(c.field), c.to);
        EXPECT_EQ(q->row(), 1);
        EXPECT_EQ(q->state(), Query::State::Edit);
        EXPECT_TRUE(c.field->hasFocus());
    }
}

TEST_F(ActionShortcutsTest, AScreenWithoutTheShortcutKeepsTheFieldsKeys)
{
    auto screen = show(nullptr);
    auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("edit"));
    focus(screen.get(), QStringLiteral("edit"));
    edit->end(false);
    vetra::test::press(edit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(edit->cursorPosition(), 5);
}

TEST_F(ActionShortcutsTest, AnotherWindowOverTheScreenKeepsItsFieldsKeys)
{
    auto q = animals();
    q->open();
    q->moveTo(1);
    auto screen = show(q.get());
    ASSERT_TRUE(screen->actions->action(Action::Prior)->isEnabled());

    // A box the screen opens is a child of it, but a window of its own.
    QDialog box(screen.get());
    auto *boxEdit = new QLineEdit(QStringLiteral("ALFA BETA"), &box);
    (new QVBoxLayout(&box))->addWidget(boxEdit);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    boxEdit->setFocus(Qt::OtherFocusReason);
    boxEdit->end(false);
    vetra::test::press(boxEdit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(boxEdit->cursorPosition(), 5);
    EXPECT_EQ(q->row(), 1);
}

} // namespace
