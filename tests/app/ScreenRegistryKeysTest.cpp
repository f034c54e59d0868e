// Over every registered screen, a key typed goes only where the user meant it. A record being
// altered keeps the caret of its line edit through "Não" to the delete question, so the key typed
// next is stored at the caret; and an Alt+letter that no enabled control of the screen answers
// types nothing into a line edit.

#include "RegisteredScreens.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageBoxService.h"
#include "support/Keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QToolBar>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace registry_keys {

using vetra::test::bringIntoSight;
using Action = vetra::ui::DatasetActions::Action;

// Answers every box as the user who goes on does: a question Yes, a notice its button.
class Accepting : public vetra::ui::MessageService
{
public:
    Accepting()
        : m_previous(vetra::ui::setMessageService(this))
    {
    }
    ~Accepting() override { vetra::ui::setMessageService(m_previous); }
    Accepting(const Accepting &) = delete;
    Accepting &operator=(const Accepting &) = delete;

protected:
    Button present(const Message &message) override
    {
        if (message.buttons.testFlag(QMessageBox::Yes))
            return QMessageBox::Yes;
        return static_cast<Button>(message.buttons.toInt() & -message.buttons.toInt());
    }

private:
    vetra::ui::MessageService *m_previous;
};

// Shows the messages as real boxes and answers them from the keyboard: a question No, a notice its
// button; a window of another kind (a search) is closed and noted.
class BoxesAnsweredNo
{
public:
    BoxesAnsweredNo()
        : m_previous(vetra::ui::setMessageService(&m_boxes))
        , m_watch([this](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box) {
                otherWindow = true;
                window->close();
                return;
            }
            texts << box->text();
            QAbstractButton *button = box->button(QMessageBox::No);
            if (!button)
                button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            if (button)
                vetra::test::press(button, Qt::Key_Space);
        })
    {
    }
    ~BoxesAnsweredNo() { vetra::ui::setMessageService(m_previous); }
    BoxesAnsweredNo(const BoxesAnsweredNo &) = delete;
    BoxesAnsweredNo &operator=(const BoxesAnsweredNo &) = delete;

    QStringList texts;
    bool otherWindow = false;

private:
    vetra::ui::MessageBoxService m_boxes;
    vetra::ui::MessageService *m_previous;
    vetra::test::ModalWatch m_watch;
};


// Starts action as the user does: its tool bar's button when one shows it, otherwise the action.
void start(QWidget *screen, QAction *action)
{
    for (QToolBar *bar : screen->findChildren<QToolBar *>()) {
        QWidget *button = bar->widgetForAction(action);
        if (button && button->isVisible() && button->isEnabled()) {
            vetra::test::click(button);
            return;
        }
    }
    action->trigger();
}

// A line edit of the record that a letter can be typed into at its middle.
vetra::ui::DbEdit *textFieldOf(QWidget *screen, const vetra::db::Query *query)
{
    for (vetra::ui::DbEdit *edit : screen->findChildren<vetra::ui::DbEdit *>()) {
        if (edit->window() != screen || edit->link().query() != query || !edit->isEnabled() || edit->isReadOnly())
            continue;
        if (edit->kind() != vetra::ui::DbEdit::Kind::Text || !edit->inputMask().isEmpty()
            || edit->echoMode() != QLineEdit::Normal || edit->text().size() < 2 || edit->text().size() >= edit->maxLength())
            continue;
        if (bringIntoSight(edit))
            return edit;
    }
    return nullptr;
}

// Alters the current row of actions' query, answers "Não" to Excluir with the caret in the middle
// of a line edit, types one letter and saves; false when the screen offers no such record now.
bool alterThroughNo(QWidget *screen, vetra::ui::DatasetActions *actions)
{
    vetra::db::Query *query = actions->query();
    QAction *refresh = actions->action(Action::Refresh);
    QAction *edit = actions->action(Action::Edit);
    QAction *del = actions->action(Action::Delete);
    QAction *post = actions->action(Action::Post);
    {
        const vetra::test::Declining quiet;
        const vetra::test::WindowsClosed windows;
        if (query && query->isOpen() && query->isEmpty() && refresh->isEnabled())
            refresh->trigger();
        if (!query || !query->isOpen() || query->isEmpty() || !edit->isEnabled() || windows.came)
            return false;
        edit->trigger();
        if (query->state() != vetra::db::Query::State::Edit || windows.came)
            return false;
    }
    vetra::ui::DbEdit *field = textFieldOf(screen, query);
    if (!field || !del->isEnabled() || !del->isVisible() || !post->isEnabled()) {
        const vetra::test::Declining quiet;
        actions->action(Action::Cancel)->trigger();
        return false;
    }
    SCOPED_TRACE(field->objectName().toStdString());
    const QString old = field->text();
    const int at = int(old.size() / 2);
    vetra::test::click(field);
    field->setCursorPosition(at);
    BoxesAnsweredNo boxes;
    start(screen, del);
    if (boxes.texts.isEmpty() || boxes.otherWindow) {
        const vetra::test::Declining quiet;
        actions->action(Action::Cancel)->trigger();
        return false;
    }
    SCOPED_TRACE(boxes.texts.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(query->state(), vetra::db::Query::State::Edit) << "the alteration was dropped";
    if (query->state() != vetra::db::Query::State::Edit)
        return true;
    vetra::test::type(field, QStringLiteral("Q"));
    const QString expected = old.left(at) + QLatin1Char('Q') + old.mid(at);
    EXPECT_EQ(field->text(), expected);
    {
        const Accepting yes;
        const vetra::test::WindowsClosed windows;
        start(screen, post);
    }
    if (query->state() != vetra::db::Query::State::Browse) {
        ADD_FAILURE() << "the alteration was not saved";
        const vetra::test::Declining quiet;
        actions->action(Action::Cancel)->trigger();
        return true;
    }
    // Read back as stored: the screen's own statement run again.
    const int column = field->link().fieldIndex();
    query->close();
    query->open();
    bool stored = false;
    for (int r = 0; r < query->recordCount() && !stored; ++r)
        stored = query->value(r, column).toString().trimmed() == expected;
    EXPECT_TRUE(stored) << "no row holds \"" << expected.toStdString() << "\"";
    return true;
}

// The Alt+letters that an enabled control of screen answers: a caption's mnemonic (a label's
// buddy, a button, a group, a tab, a menu heading) or an action's own key.
QList<int> answeredLetters(QWidget *screen)
{
    QList<int> answered;
    const auto note = [&answered](const QString &text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            answered << int(key[0].key());
    };
    QList<QWidget *> widgets = screen->findChildren<QWidget *>();
    widgets << screen;
    for (QWidget *w : std::as_const(widgets)) {
        if (w->window() != screen || !w->isEnabled())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            note(label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(button->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            note(group->title());
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                note(tabs->tabText(i));
        }
        for (QAction *a : w->actions()) {
            if (qobject_cast<QMenuBar *>(w))
                note(a->text());
            if (!a->isEnabled())
                continue;
            for (const QKeySequence &s : a->shortcuts()) {
                if (s.count() == 1 && s[0].keyboardModifiers() == Qt::AltModifier)
                    answered << int(s[0].key());
            }
        }
    }
    return answered;
}

// A plain line edit of screen that takes letters now.
QLineEdit *letterEdit(QWidget *screen, const QList<QWidget *> &tried)
{
    for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
        if (edit->window() != screen || tried.contains(edit) || !edit->isEnabled() || edit->isReadOnly()
            || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget())
            || !edit->inputMask().isEmpty() || edit->validator() || edit->echoMode() != QLineEdit::Normal)
            continue;
        if (bringIntoSight(edit))
            return edit;
    }
    return nullptr;
}

int altLettersTypeNothing(QWidget *screen, QList<QWidget *> &tried, const char *state)
{
    QLineEdit *edit = letterEdit(screen, tried);
    if (!edit)
        return 0;
    tried << edit;
    SCOPED_TRACE(std::string(state) + ", " + edit->objectName().toStdString());
    const QList<int> answered = answeredLetters(screen);
    const vetra::test::WindowsClosed windows;
    edit->setText(QStringLiteral("ABC"));
    vetra::test::press(edit, Qt::Key_End);
    QString pressed;
    for (int key = Qt::Key_A; key <= Qt::Key_Z && !windows.came; ++key) {
        if (answered.contains(key) || !edit->hasFocus())
            continue;
        vetra::test::press(edit, key, Qt::AltModifier);
        pressed += QChar(key);
    }
    if (windows.came)
        return 0;
    EXPECT_EQ(edit->text(), QStringLiteral("ABC")) << "Alt+ each of " << pressed.toStdString();
    return 1;
}

} // namespace registry_keys

using namespace registry_keys;
using vetra::test::RegisteredScreens;

TEST_F(RegisteredScreens, NoToTheDeleteQuestionKeepsTheCaretOfTheRecordBeingAltered)
{
    int screens = 0;
    vetra::test::forEachOpenedScreen([&](const QString &, QWidget *shown) {
        if (!qobject_cast<vetra::ui::Screen *>(shown))
            return;
        for (vetra::ui::DatasetActions *actions : shown->findChildren<vetra::ui::DatasetActions *>()) {
            if (alterThroughNo(shown, actions)) {
                ++screens;
                break;
            }
        }
    });
    // None means the walk met no record to alter at all.
    EXPECT_GT(screens, 0);
}

TEST_F(RegisteredScreens, AnAltLetterThatNothingAnswersTypesNothingInALineEdit)
{
    const int screens = vetra::test::forEachQuietScreen(altLettersTypeNothing);
    EXPECT_GT(screens, 0);
}

} // namespace
