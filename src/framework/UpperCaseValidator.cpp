/*
 * Turns the whole input to upper case on every validation and accepts it, whatever it holds.
 */
#include "framework/UpperCaseValidator.h"

namespace vetra::framework {

UpperCaseValidator::UpperCaseValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State UpperCaseValidator::validate(QString &input, int &) const
{
    input = input.toUpper();
    return Acceptable;
}

} // namespace vetra::framework
