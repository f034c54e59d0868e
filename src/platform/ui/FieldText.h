#pragma once
// The program's one way of putting a value into an editable field.

#include <QString>
#include <QVariant>

class QDate;
class QDateTime;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QTime;
class QWidget;

namespace vetra::ui {

// Whatever puts a value into a field without the user's keys (a row read again, a recalculation,
// a look-up's name, a preset) goes through these. A field that already shows the value is left
// exactly as it is: text, caret and selection are the user's, and a picker's half-typed entry goes
// on. A masked edit showing no digit or letter already shows a blank. A value that differs is drawn
// as the widget's own setter draws it, with the signals it sends; Qt sends no textChanged for the
// same text either, so code bound to the signals misses nothing. Each returns whether it drew.
bool showText(QLineEdit *edit, const QString &text);
bool showText(QPlainTextEdit *memo, const QString &text);
bool showText(QTextEdit *memo, const QString &text);
bool showDate(QDateTimeEdit *picker, const QDate &date);
bool showTime(QDateTimeEdit *picker, const QTime &time);
bool showDateTime(QDateTimeEdit *picker, const QDateTime &dateTime);
// Through the field's user property (its text, date, choice or tick), for code that treats fields
// of every kind alike.
bool showValue(QWidget *field, const QVariant &value);

} // namespace vetra::ui
