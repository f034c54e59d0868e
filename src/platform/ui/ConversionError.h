#pragma once
// A typed number or date that does not convert.

#include <QString>
#include <stdexcept>

namespace vetra::ui {

// Thrown by the conversion helpers (toInt, toDouble, toDate, DateEdit::date) with a
// Portuguese message such as "'abc' não é um valor inteiro válido". It is meant to escape
// the handler: the application's error box shows it and the operation stops before
// anything is written.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message);

    QString message() const;
};

} // namespace vetra::ui
