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
    if (memo->toPlainText() == text)
        return false;
    memo->setPlainText(text);
    return true;
}

bool showText(QTextEdit *memo, const QString &text)
{
    if (memo->toPlainText() == text)
        return false;
    memo->setPlainText(text);
    return true;
}

bool showDate(QDateTimeEdit *picker, const QDate &date)
{
    if (picker->date() == date)
        return false;
    picker->setDate(date);
    return true;
}

bool showTime(QDateTimeEdit *picker, const QTime &time)
{
    if (picker->time() == time)
        return false;
    picker->setTime(time);
    return true;
}

bool showDateTime(QDateTimeEdit *picker, const QDateTime &dateTime)
{
    if (picker->dateTime() == dateTime)
        return false;
    picker->setDateTime(dateTime);
    return true;
}

bool showValue(QWidget *field, const QVariant &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return showText(edit, value.toString());
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return showText(memo, value.toString());
    const QMetaProperty shown = field->metaObject()->userProperty();
    if (!shown.isValid() || !shown.isWritable() || shown.read(field) == value)
        return false;
    shown.write(field, value);
    return true;
}

} // namespace vetra::ui
