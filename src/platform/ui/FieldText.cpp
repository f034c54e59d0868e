/*
 * Each function draws a value only when the field does not already show it, and returns whether it
 * drew. Line edits compare through alreadyShows, which also treats as shown the upper-cased text
 * of an upper-case DbEdit, and two masked texts that both have no letter or digit. Memos and date
 * or time pickers share showIfOther, which reads through the widget's getter and writes through
 * its setter. showValue sends line edits and plain-text memos to showText and reaches any other
 * widget through its user property.
 */
#include "platform/ui/FieldText.h"

#include "platform/ui/DbEdit.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace vetra::ui {

namespace {

// True when no character is a letter or digit: "", "//" and "  /  /    " are all blank.
bool blankUnderMask(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool alreadyShows(const QLineEdit *edit, const QString &text)
{
    const QString shown = edit->text();
    if (shown == text)
        return true;
    // An upper-case edit turns what it is given to upper case as it comes in.
    if (const auto *db = qobject_cast<const DbEdit *>(edit); db && db->isUpperCase() && shown == text.toUpper())
        return true;
    // With a mask, text() drops the blanks: an empty date edit reads "//".
    return !edit->inputMask().isEmpty() && blankUnderMask(shown) && blankUnderMask(text);
}

// Shown is the getter's return type and is compared with Value by ==; e.g. QDateTimeEdit::date's
// QDate against the QDate passed in.
template <typename Field, typename Value, typename Shown, typename Set>
bool showIfOther(Field *field, const Value &value, Shown (Field::*shown)() const, void (Field::*set)(Set))
{
    if ((field->*shown)() == value)
        return false;
    (field->*set)(value);
    return true;
}

} // namespace

bool showText(QLineEdit *edit, const QString &text)
{
    if (alreadyShows(edit, text))
        return false;
    edit->setText(text);
    return true;
}

bool showText(QPlainTextEdit *memo, const QString &text)
{
    return showIfOther(memo, text, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText);
}

bool showText(QTextEdit *memo, const QString &text)
{
    return showIfOther(memo, text, &QTextEdit::toPlainText, &QTextEdit::setPlainText);
}

bool showDate(QDateTimeEdit *picker, const QDate &date)
{
    return showIfOther(picker, date, &QDateTimeEdit::date, &QDateTimeEdit::setDate);
}

bool showTime(QDateTimeEdit *picker, const QTime &time)
{
    return showIfOther(picker, time, &QDateTimeEdit::time, &QDateTimeEdit::setTime);
}

bool showDateTime(QDateTimeEdit *picker, const QDateTime &dateTime)
{
    return showIfOther(picker, dateTime, &QDateTimeEdit::dateTime, &QDateTimeEdit::setDateTime);
}

bool showValue(QWidget *field, const QVariant &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return showText(edit, value.toString());
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return showText(memo, value.toString());
    // A widget with no user property, or one it cannot write, is left alone and reported as not
    // drawn; an equal QVariant is not written again.
    const QMetaProperty shown = field->metaObject()->userProperty();
    if (!shown.isValid() || !shown.isWritable() || shown.read(field) == value)
        return false;
    shown.write(field, value);
    return true;
}

} // namespace vetra::ui
