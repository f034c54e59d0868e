#pragma once
// How a value prints in a report: dates, numbers with the program's separators, or a custom text.

#include <QString>
#include <QVariant>
#include <functional>

namespace vetra::report {

class ValueFormat
{
public:
    using Formatter = std::function<QString(const QVariant &)>;

    // Null prints empty; dates "dd/MM/yyyy"; date-times add "HH:mm:ss" unless at midnight;
    // fractions use "," as decimal separator and no thousands separator.
    ValueFormat();

    // A date or date-time with a QDateTime pattern; text in ISO form is read as a date.
    static ValueFormat date(const QString &pattern = QStringLiteral("dd/MM/yyyy"));
    // Fixed decimals, "," as decimal separator and, when asked, "." between thousands.
    static ValueFormat number(int decimals, bool thousands = true);
    static ValueFormat custom(Formatter formatter);

    QString apply(const QVariant &value) const;

private:
    explicit ValueFormat(Formatter formatter);
    Formatter m_formatter;
};

} // namespace vetra::report
