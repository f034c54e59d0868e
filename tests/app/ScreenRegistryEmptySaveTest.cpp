// Every registered screen that adds records, asked to save a new record with its fields empty, by
// its save's shortcut (or a click) with the focus on the save's own button: after the messages, the focus
// is in an editable field of the screen, never on a button, and a value typed at once lands there.

#include "RegisteredScreens.h"

#include "support/Keyboard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace empty_save {

using Said = vetra::test::DecliningRecorder;

using Action = vetra::ui::DatasetActions::Action;

// The save of the record being added and how its shortcut is pressed; nullptr when the screen
// offers none now.
struct Save
{
    QWidget *button = nullptr; // the control that shows it (a tool bar's button, a push button)
    QAction *action = nullptr;
    QKeySequence key;
};

Save saveOf(QWidget *screen)
{
    Save save;
    for (vetra::ui::DatasetActions *actions : screen->findChildren<vetra::ui::DatasetActions *>()) {
        QAction *post = actions->action(Action::Post);
        if (!post->isEnabled())
            continue;
        save.action = post;
        for (QObject *o : post->associatedObjects()) {
            if (auto *b = qobject_cast<QAbstractButton *>(o); b && b->window() == screen && b->isVisible())
                save.button = b;
        }
        if (!post->shortcuts().isEmpty())
            save.key = post->shortcuts().constFirst();
        return save;
    }
    // A mode-button screen: the one button the open mode leaves to carry it out besides leaving it.
    const QStringList leaving{QStringLiteral("Cancelar"), QStringLiteral("Finalizar"), QStringLiteral("Sair"),
                              QStringLiteral("Ajuda")};
    QList<QPushButton *> carry;
    for (QPushButton *b : screen->findChildren<QPushButton *>()) {
        if (b->window() == screen && b->isVisible() && b->isEnabled()
            && !leaving.contains(b->text().remove(QLatin1Char('&')).trimmed(), Qt::CaseInsensitive))
            carry << b;
    }
    if (carry.size() == 1) {
        save.button = carry.constFirst();
        save.key = QKeySequence::mnemonic(carry.constFirst()->text());
    }
    return save;
}

bool isButton(const QWidget *w)
{
    return (qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QCheckBox *>(w)
            && !qobject_cast<const QRadioButton *>(w));
}

// The text a typed key shows in w, where w shows one.
QString shownText(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return spin->text();
    if (const auto *list = qobject_cast<const QComboBox *>(w); list && list->isEditable())
        return list->currentText();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return rich->toPlainText();
    return {};
}

bool typable(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    if (const auto *list = qobject_cast<const QComboBox *>(w))
        return list->isEditable();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return !memo->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return !rich->isReadOnly();
    return false;
}

// Presses the save with the focus on its own button; answers the number
// of messages said, or -1 when the screen offers no save.
int saveFromAButton(QWidget *screen)
{
    const Save save = saveOf(screen);
    if (!save.button && !save.action)
        return -1;
    // The focus on the save's own button, as a click leaves it on one that takes it: a message
    // that names no field leaves it there.
    if (save.button)
        save.button->setFocus(Qt::OtherFocusReason);
    // Windows other than message boxes (a search a check opens) are closed as they come.
    vetra::test::ModalWatch others([](QWidget *w) {
        if (!qobject_cast<QMessageBox *>(w))
            w->close();
    });
    Said said;
    if (!save.key.isEmpty()) {
        const QKeyCombination k = save.key[0];
        vetra::test::press(k.key(), k.keyboardModifiers());
    } else if (save.button) {
        vetra::test::click(save.button);
    } else {
        save.action->trigger();
    }
    QTest::qWait(0);
    return int(said.texts.size());
}

// Whether the record is still being added: its save refused it.
bool stillAdding(QWidget *screen)
{
    for (vetra::ui::DatasetActions *actions : screen->findChildren<vetra::ui::DatasetActions *>()) {
        if (actions->query() && actions->query()->state() == vetra::db::Query::State::Insert)
            return true;
    }
    auto *modes = qobject_cast<vetra::framework::ModeButtonScreen *>(screen);
    return modes && modes->vModo() == QLatin1String("i");
}

} // namespace empty_save

using namespace empty_save;
using vetra::test::RegisteredScreens;

TEST_F(RegisteredScreens, AnEmptyNewRecordSavedFromAButtonLeavesTheFocusInAFieldThatTakesWhatIsTypedNext)
{
    int refused = 0;
    vetra::test::forEachOpenedScreen([&](const QString &, QWidget *shown) {
        auto *screen = qobject_cast<vetra::ui::Screen *>(shown);
        if (!screen || !vetra::test::startAdding(screen))
            return;
        const int said = saveFromAButton(screen);
        if (said > 0 && screen->isVisible() && stillAdding(screen)) {
            ++refused;
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->window(), screen);
            EXPECT_FALSE(isButton(focus)) << "the focus is on " << focus->objectName().toStdString();
            if (typable(focus)) {
                const QString before = shownText(focus);
                vetra::test::type(QStringLiteral("1"));
                EXPECT_NE(shownText(focus), before) << focus->objectName().toStdString() << " took nothing";
            } else {
                // A list, a grid or a tick: it is a field, and the keys go to it.
                EXPECT_TRUE(qobject_cast<QComboBox *>(focus) || qobject_cast<QAbstractItemView *>(focus)
                            || qobject_cast<QCheckBox *>(focus) || qobject_cast<QRadioButton *>(focus)
                            || qobject_cast<QDateTimeEdit *>(focus))
                    << "the focus is on " << focus->metaObject()->className() << " " << focus->objectName().toStdString();
            }
        }
        vetra::test::stopAdding(screen);
    });
    // None refused means the walk saved no empty record anywhere.
    EXPECT_GT(refused, 0);
}

} // namespace
