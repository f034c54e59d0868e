// Every editable field of every registered screen, given the focus back as a refusal gives it,
// holds only what is typed next: an edit or an editable list the same text as the same keys typed
// into it blank, a picker the whole date or time typed. Each field first holds a value typed into
// it, with the caret after it (a picker with another section than its first selected), where a
// refusal used to leave it. The fields are tried as the screen opens, on every page of its tabs,
// and again while it adds a record where its family offers that.

#include "RegisteredScreens.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/Screen.h"
#include "support/Keyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace retype_whole {

using vetra::test::bringIntoSight;

// What is typed first, and then again after the focus came back.
const QString kFirst = QStringLiteral("98765");
const QString kAgain = QStringLiteral("22032027");

// The edit a field's text is typed into: its own, or an editable list's; none for a field that
// is part of another (a picker's inner edit) or that cannot be typed into now.
QLineEdit *typedEdit(QWidget *w)
{
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->isEditable() && list->isEnabled() ? list->lineEdit() : nullptr;
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (!edit || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget()))
        return nullptr;
    return edit->isEnabled() && !edit->isReadOnly() ? edit : nullptr;
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}


// The text typed into edit from blank, as the field shows it.
QString typedBlank(QWidget *field, QLineEdit *edit, const QString &keys)
{
    edit->clear();
    edit->setCursorPosition(0);
    vetra::test::type(field, keys);
    return edit->text();
}

void retypeText(QWidget *field, QLineEdit *edit, int &tried)
{
    const vetra::test::WindowsClosed windows;
    const QString again = typedBlank(field, edit, kAgain);
    if (typedBlank(field, edit, kFirst).isEmpty() || again.isEmpty() || windows.came)
        return; // the field takes neither: nothing here to retype
    edit->deselect();
    edit->end(false);
    vetra::ui::focusField(field);
    vetra::test::type(field, kAgain);
    if (windows.came)
        return;
    ++tried;
    EXPECT_EQ(edit->text(), again) << "the focus came back with the caret after \"" << kFirst.toStdString() << "\"";
}

void retypePicker(QDateTimeEdit *picker, int &tried)
{
    const bool time = qobject_cast<vetra::ui::TimePicker *>(picker) != nullptr;
    const QString format = time ? QStringLiteral("HHmmss") : QStringLiteral("ddMMyyyy");
    QList<QDateTime> values;
    for (const QDateTime &v : {QDateTime(QDate(2027, 3, 15), QTime(14, 30, 5)), QDateTime(QDate(2025, 11, 28), QTime(8, 15, 45)),
                               QDateTime(picker->minimumDate().addDays(2), QTime(9, 10, 20)),
                               QDateTime(picker->minimumDate().addDays(1), QTime(10, 20, 30))}) {
        const bool inRange = time ? v.time() >= picker->minimumTime() && v.time() <= picker->maximumTime()
                                  : v.date() > picker->minimumDate() && v.date() <= picker->maximumDate();
        if (inRange)
            values << v;
    }
    if (values.size() < 2) {
        ADD_FAILURE() << "no two values to type in its range";
        return;
    }
    const QDateTime first = values.at(0);
    const QDateTime again = values.at(1);
    vetra::test::type(picker, first.toString(format));
    // Past the first section: where a refusal used to leave the picker.
    vetra::test::press(Qt::Key_Right);
    vetra::ui::focusField(picker);
    vetra::test::type(picker, again.toString(format));
    ++tried;
    if (time)
        EXPECT_EQ(picker->time(), again.time()) << "typed " << again.toString(format).toStdString();
    else
        EXPECT_EQ(picker->date(), again.date()) << "typed " << again.toString(format).toStdString();
}

// Retypes every field of the screen that can be typed into now, once; returns how many it tried.
int retypeFields(QWidget *screen, QList<QWidget *> &seen, const char *state)
{
    int tried = 0;
    QList<QWidget *> fields = screen->findChildren<QWidget *>();
    for (QWidget *field : fields) {
        if (seen.contains(field) || field->window() != screen)
            continue;
        auto *picker = qobject_cast<QDateTimeEdit *>(field);
        QLineEdit *edit = picker ? nullptr : typedEdit(field);
        const bool typable = picker ? picker->isEnabled() && !picker->isReadOnly() : edit != nullptr;
        if (!typable || !bringIntoSight(field))
            continue;
        SCOPED_TRACE(std::string(state) + ", " + nameOf(field).toStdString());
        seen << field;
        if (picker)
            retypePicker(picker, tried);
        else
            retypeText(field, edit, tried);
    }
    return tried;
}

} // namespace retype_whole

using namespace retype_whole;
using vetra::test::RegisteredScreens;

TEST_F(RegisteredScreens, EveryEditableFieldGivenTheFocusBackAsARefusalDoesHoldsOnlyWhatIsTypedNext)
{
    const int screensWithFields = vetra::test::forEachQuietScreen(retypeFields);
    // None retyped means the walk reached no field at all.
    EXPECT_GT(screensWithFields, 0);
}

} // namespace
