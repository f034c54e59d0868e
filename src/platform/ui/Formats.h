#pragma once
// The program's regional formats and the conversions of typed text, fixed for the whole
// run whatever the machine's locale: Brazilian Portuguese, dates "dd/MM/yyyy", decimal ",",
// no thousands separator (neither written nor accepted).

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace vetra::ui {

// The locale every screen formats with; the helpers below use it even before
// setupRegionalFormats() has run.
QLocale programLocale();

// Makes programLocale() Qt's default locale, so widgets and QLocale() follow it too.
void setupRegionalFormats();

// "dd/MM/yyyy"; an empty text for a null date.
QString formatDate(const QDate &date);
// "dd/MM/yyyy hh:mm:ss"; an empty text for a null date-time.
QString formatDateTime(const QDateTime &dateTime);
// Fixed decimals with ",", e.g. formatNumber(1234.5, 2) == "1234,50".
QString formatNumber(double value, int decimals);

// A whole number typed by the user (a quantity, a count, a code), read within bounds: surrounding
// blanks, an optional sign and the digits 0-9. No thousands separator ("1.000" is refused, as the
// program reads no grouping anywhere), no decimals, no exponent. Never converts through a double,
// so a number past any bound is refused whatever its size. Bounds up to 18 digits.
struct WholeNumber
{
    enum class Problem {
        None,
        Empty,     // blank
        NotWhole,  // not a whole number as above
        Negative,  // below 0 where the minimum is 0 or more
        BelowMinimum,
        AboveMaximum,
    };
    Problem problem = Problem::Empty;
    qint64 value = 0; // valid when ok()

    bool ok() const { return problem == Problem::None; }
};
WholeNumber readWholeNumber(const QString &text, qint64 minimum, qint64 maximum);

// Text typed into a plain edit. Surrounding blanks are ignored; anything else that does
// not convert throws ConversionError with the text as typed in the message.
int toInt(const QString &text);
// The same within [minimum, maximum]; a number outside throws ConversionError naming the bounds.
int toInt(const QString &text, int minimum, int maximum);
// Decimal separator ","; a "." is refused.
double toDouble(const QString &text);
// "d/m/yyyy" or "d/m/yy"; a two-digit year follows twoDigitYear().
QDate toDate(const QString &text);

// The century rule for a year typed with two digits: 00-49 are 2000-2049, 50-99 are 1950-1999.
int twoDigitYear(int year);

} // namespace vetra::ui
