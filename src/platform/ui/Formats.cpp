/*
 * Fixes the program's locale and turns typed text into numbers and dates, throwing ConversionError
 * with a Portuguese message when text is refused. readWholeNumber classifies text into a Problem
 * before any conversion, and toInt maps each problem to one of two messages. Decimals are parsed
 * by programLocale, and dates by a fixed d/m/y pattern that QDate then checks.
 */
#include "platform/ui/Formats.h"

#include "platform/ui/ConversionError.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vetra::ui {

QLocale programLocale()
{
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // The old class library neither wrote nor read thousands separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

void setupRegionalFormats()
{
    QLocale::setDefault(programLocale());
}

QString formatDate(const QDate &date)
{
    // A null or invalid date gives an empty text.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTime(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QString formatNumber(double value, int decimals)
{
    return programLocale().toString(value, 'f', decimals);
}

WholeNumber readWholeNumber(const QString &text, qint64 minimum, qint64 maximum)
{
    WholeNumber number;
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return number;
    // Leading zeros are dropped before the digits are counted: " -007 " gives the sign "-" and the
    // digits "7", and "+0" gives "0".
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)0*([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(typed);
    if (!match.hasMatch()) {
        number.problem = WholeNumber::Problem::NotWhole;
        return number;
    }
    const bool negative = match.captured(1) == QLatin1String("-");
    const QString digits = match.captured(2);
    // Past 18 digits a number is beyond any bound a field sets (no column holds more); say so
    // without converting, which could wrap.
    if (digits.size() > 18) {
        // With more than 18 significant digits, a minus sign reports Negative when the minimum is
        // 0 or more and BelowMinimum otherwise; with no sign or "+", it reports AboveMaximum. The
        // value stays 0.
        number.problem = negative ? (minimum >= 0 ? WholeNumber::Problem::Negative : WholeNumber::Problem::BelowMinimum)
                                  : WholeNumber::Problem::AboveMaximum;
        return number;
    }
    // At most 18 digits stays below the qint64 limit, so toLongLong cannot wrap;
    // "999999999999999999" fits.
    const qint64 value = negative ? -digits.toLongLong() : digits.toLongLong();
    // The value is kept even when out of bounds. "-5" with minimum 0 is Negative, and with minimum
    // -3 it is BelowMinimum.
    if (value < minimum)
        number.problem = value < 0 && minimum >= 0 ? WholeNumber::Problem::Negative : WholeNumber::Problem::BelowMinimum;
    else if (value > maximum)
        number.problem = WholeNumber::Problem::AboveMaximum;
    else
        number.problem = WholeNumber::Problem::None;
    number.value = value;
    return number;
}

int toInt(const QString &text)
{
    return toInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int toInt(const QString &text, int minimum, int maximum)
{
    const WholeNumber number = readWholeNumber(text, minimum, maximum);
    switch (number.problem) {
    case WholeNumber::Problem::None:
        // The value lies within int bounds, so the cast keeps it whole.
        return int(number.value);
    case WholeNumber::Problem::Negative:
    case WholeNumber::Problem::BelowMinimum:
    case WholeNumber::Problem::AboveMaximum:
        // Within an int, the bounds are the field's: name them.
        if (minimum != std::numeric_limits<int>::min() || maximum != std::numeric_limits<int>::max())
            throw ConversionError(QStringLiteral("'%1' não é um valor inteiro entre %2 e %3").arg(text).arg(minimum).arg(maximum));
        break;
    case WholeNumber::Problem::Empty:
    case WholeNumber::Problem::NotWhole:
        break;
    }
    throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

double toDouble(const QString &text)
{
    bool ok = false;
    // Group separators are rejected, so "1.000" fails. A result that is not finite is refused too.
    const double value = programLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw ConversionError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    return value;
}

int twoDigitYear(int year)
{
    // 49 becomes 2049 and 50 becomes 1950.
    return year < 50 ? 2000 + year : 1900 + year;
}

QDate toDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    QDate date;
    if (match.hasMatch()) {
        const QString yearText = match.captured(3);
        const int year = yearText.size() == 2 ? twoDigitYear(yearText.toInt()) : yearText.toInt();
        // Text outside the pattern leaves the date null. "5/3/24" reads as 5 March 2024, while
        // "31/02/2024" matches but gives an invalid QDate, and both cases throw.
        date = QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
    }
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return date;
}

} // namespace vetra::ui
