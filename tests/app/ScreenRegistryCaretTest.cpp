// Every editable field of every registered screen keeps its caret through a refusal about the
// record: the field holds a value typed into it with the caret in the middle (a picker its second
// section selected), the refusal comes up over the screen in a real box, answered from the
// keyboard, and the key typed next lands where the same key lands with no box at all. Every kind of
// field is tried (line edits of every kind, editable lists, pickers, memos), as the screen opens
// and again while it adds a record where its family offers that; the fields' own checks are quiet.
// A picker is tried once more with the refusal coming from an action started by a shortcut, which
// leaves the picker as Tab would before it runs.

#include "RegisteredScreens.h"

#include "platform/ui/DatePicker.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace caret_kept {

using vetra::test::bringIntoSight;

const QString kRefusal = QStringLiteral("Este registro não pode ser alterado.");

// The line a field's text is typed into: its own, an editable list's or a picker's; none for a
// field that is part of another or that cannot be typed into now.
QLineEdit *lineOf(QWidget *w)
{
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->isEditable() && list->isEnabled() ? list->lineEdit() : nullptr;
    if (auto *picker = qobject_cast<QDateTimeEdit *>(w))
        return picker->isEnabled() && !picker->isReadOnly() ? picker->findChild<QLineEdit *>() : nullptr;
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (!edit || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget()))
        return nullptr;
    return edit->isEnabled() && !edit->isReadOnly() ? edit : nullptr;
}

bool isMemo(const QWidget *w)
{
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->isEnabled() && !plain->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(w))
        return rich->isEnabled() && !rich->isReadOnly();
    return false;
}

QString textOf(QWidget *field)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return rich->toPlainText();
    return lineOf(field)->displayText();
}

QString caretOf(QWidget *field)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return QStringLiteral("caret %1, selected \"%2\"").arg(plain->textCursor().position()).arg(plain->textCursor().selectedText());
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return QStringLiteral("caret %1, selected \"%2\"").arg(rich->textCursor().position()).arg(rich->textCursor().selectedText());
    const QLineEdit *edit = lineOf(field);
    return QStringLiteral("caret %1, selected \"%2\"").arg(edit->cursorPosition()).arg(edit->selectedText());
}


// The field blank, a value typed into it, the caret put in the middle of what it then shows.
bool typeAndPlace(QWidget *field)
{
    const bool picker = qobject_cast<QDateTimeEdit *>(field) != nullptr;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->clear();
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        rich->clear();
    else if (!picker)
        lineOf(field)->clear();
    const bool time = qobject_cast<vetra::ui::TimePicker *>(field) != nullptr;
    const auto *asPicker = qobject_cast<QDateTimeEdit *>(field);
    const QDate day = asPicker ? std::clamp(QDate(2026, 3, 15), asPicker->minimumDate().addDays(1), asPicker->maximumDate())
                               : QDate();
    if (picker) {
        // A value the program gives, the second section selected for the next digits.
        auto *box = qobject_cast<QDateTimeEdit *>(field);
        if (time)
            box->setTime(QTime(14, 30, 5));
        else
            box->setDate(day);
        field->setFocus(Qt::OtherFocusReason);
        box->setCurrentSectionIndex(1);
        box->setSelectedSection(box->sectionAt(1));
        return true;
    }
    vetra::test::type(field, QStringLiteral("98765"));
    const QString shown = textOf(field);
    if (shown.size() < 2)
        return false;
    const int middle = int(shown.size() / 2);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        QTextCursor c = plain->textCursor();
        c.setPosition(middle);
        plain->setTextCursor(c);
    } else if (auto *rich = qobject_cast<QTextEdit *>(field)) {
        QTextCursor c = rich->textCursor();
        c.setPosition(middle);
        rich->setTextCursor(c);
    } else {
        QLineEdit *edit = lineOf(field);
        edit->deselect();
        edit->setCursorPosition(middle);
    }
    return true;
}

// An action of the screen on a shortcut of its own that refuses the record.
const QKeySequence kRefusingKey(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12);

void giveRefusingAction(QWidget *screen)
{
    if (screen->findChild<QAction *>(QStringLiteral("actRecusa"), Qt::FindDirectChildrenOnly))
        return;
    auto *action = new QAction(QStringLiteral("Recusa"), screen);
    action->setObjectName(QStringLiteral("actRecusa"));
    action->setShortcut(kRefusingKey);
    screen->addAction(action);
    QObject::connect(action, &QAction::triggered, screen, [screen] { vetra::ui::messages().info(kRefusal, screen); });
}

// Tries every field of the screen that can be typed into now, once; returns how many it tried.
int keepCarets(QWidget *screen, QList<QWidget *> &seen, const char *state)
{
    int tried = 0;
    const QList<QWidget *> fields = screen->findChildren<QWidget *>();
    for (QWidget *field : fields) {
        if (seen.contains(field) || field->window() != screen)
            continue;
        if ((!lineOf(field) && !isMemo(field)) || !bringIntoSight(field))
            continue;
        SCOPED_TRACE(std::string(state) + ", " + field->objectName().toStdString() + " ("
                     + field->metaObject()->className() + ")");
        seen << field;
        QString unboxed;
        if (auto *picker = qobject_cast<QDateTimeEdit *>(field)) {
            // The digit goes into the second section selected, which the picker shows begun.
            typeAndPlace(field);
            unboxed = qobject_cast<vetra::ui::TimePicker *>(picker) ? QStringLiteral("14:1_:05") : QStringLiteral("15/1_/2026");
        } else {
            const vetra::test::WindowsClosed windows;
            // The key with no box: where it lands at that caret.
            if (!typeAndPlace(field) || windows.came)
                continue;
            vetra::test::type(QStringLiteral("1"));
            unboxed = textOf(field);
            if (!typeAndPlace(field) || windows.came)
                continue;
        }
        const QString caret = caretOf(field);
        const QString before = textOf(field);
        {
            vetra::test::AnsweredBoxes boxes(QMessageBox::Ok);
            QTimer::singleShot(0, screen, [screen] { vetra::ui::messages().info(kRefusal, screen); });
            EXPECT_TRUE(QTest::qWaitFor([&boxes, screen] { return !boxes.texts().isEmpty() && screen->isActiveWindow(); }));
            EXPECT_EQ(boxes.texts(), QStringList{kRefusal});
        }
        ++tried;
        if (!field->hasFocus() && !field->isAncestorOf(QApplication::focusWidget())) {
            ADD_FAILURE() << "the focus went to "
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nowhere");
            continue;
        }
        EXPECT_EQ(textOf(field), before);
        EXPECT_EQ(caretOf(field), caret);
        vetra::test::type(QStringLiteral("1"));
        EXPECT_EQ(textOf(field), unboxed) << "typed at " << caret.toStdString() << " of \"" << before.toStdString() << "\"";
        if (!qobject_cast<QDateTimeEdit *>(field))
            continue;

        // The same from an action started in the picker by its shortcut.
        SCOPED_TRACE("an action's refusal");
        giveRefusingAction(screen);
        typeAndPlace(field);
        const QString actionCaret = caretOf(field);
        const QString actionBefore = textOf(field);
        {
            vetra::test::AnsweredBoxes boxes(QMessageBox::Ok);
            vetra::test::press(kRefusingKey[0].key(), kRefusingKey[0].keyboardModifiers());
            EXPECT_TRUE(QTest::qWaitFor([&boxes, screen] { return !boxes.texts().isEmpty() && screen->isActiveWindow(); }));
            EXPECT_EQ(boxes.texts(), QStringList{kRefusal});
        }
        if (!field->hasFocus()) {
            ADD_FAILURE() << "the focus went to "
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nowhere");
            continue;
        }
        EXPECT_EQ(textOf(field), actionBefore);
        EXPECT_EQ(caretOf(field), actionCaret);
        vetra::test::type(QStringLiteral("1"));
        EXPECT_EQ(textOf(field), unboxed);
    }
    return tried;
}

} // namespace caret_kept

using vetra::test::RegisteredScreens;

TEST_F(RegisteredScreens, EveryEditableFieldKeepsItsCaretThroughARefusalAboutTheRecord)
{
    const int screensWithFields = vetra::test::forEachQuietScreen(caret_kept::keepCarets);
    // None tried means the walk reached no field at all.
    EXPECT_GT(screensWithFields, 0);
}

} // namespace
