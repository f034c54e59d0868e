/*
 * Turns report values into text through one stored formatter function, chosen by the default
 * constructor or by the date, number and custom factories; apply() just calls it. The built-in
 * formatters print a null or invalid QVariant as an empty string.
 */
#include "platform/report/ValueFormat.h"

#include <QDateTime>
#include <QLocale>

namespace vetra::report {

namespace {

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString defaultText(const QVariant &v)
{
    if (isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Like the original platform: a date-time at midnight prints as its date alone.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits with the point swapped for a comma, so 1234.5 prints
        // "1234,5" and 1e20 prints "1e+20".
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        return v.toString();
    }
}

} // namespace

ValueFormat::ValueFormat()
    : m_formatter(defaultText)
{
}

ValueFormat::ValueFormat(Formatter formatter)
    : m_formatter(std::move(formatter))
{
}

ValueFormat ValueFormat::date(const QString &pattern)
{
    return ValueFormat([pattern](const QVariant &v) -> QString {
        if (isNull(v))
            return {};
        QDateTime dt = v.toDateTime();
        // A value that does not convert to a date-time is tried as a date at midnight. When that
        // fails too, the value prints as its own text.
        if (!dt.isValid())
            dt = QDateTime(v.toDate(), QTime(0, 0));
        return dt.isValid() ? dt.toString(pattern) : v.toString();
    });
}

ValueFormat ValueFormat::number(int decimals, bool thousands)
{
    // The program prints "1.234,56" whatever the machine's locale is.
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // With two decimals, 1234.5 prints "1.234,50" when thousands is on and "1234,50" when it is
    // off.
    locale.setNumberOptions(thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return ValueFormat([locale, decimals](const QVariant &v) -> QString {
        if (isNull(v))
            return {};
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A value that does not convert to a double prints as its own text instead of as 0.
        return ok ? locale.toString(d, 'f', decimals) : v.toString();
    });
}

ValueFormat ValueFormat::custom(Formatter formatter)
{
    return ValueFormat(std::move(formatter));
}

QString ValueFormat::apply(const QVariant &value) const
{
    return m_formatter(value);
}

} // namespace vetra::report
