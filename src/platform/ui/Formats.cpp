#include "platform/ui/Formats.h"

#include "platform/ui/ConversionError.h"

#include <QRegularExpression>
#include <cmath>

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

int toInt(const QString &text)
{
    bool ok = false;
    const int value = programLocale().toInt(text.trimmed(), &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return value;
}

double toDouble(const QString &text)
{
    bool ok = false;
    const double value = programLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw ConversionError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    return value;
}

int twoDigitYear(int year)
{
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
        date = QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
    }
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return date;
}

} // namespace vetra::ui
