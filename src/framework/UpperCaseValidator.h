#pragma once
// Upper case for a plain line edit: what is typed or pasted becomes upper case as it comes in.

#include <QValidator>

namespace vetra::framework {

class UpperCaseValidator : public QValidator
{
    Q_OBJECT

public:
    explicit UpperCaseValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

} // namespace vetra::framework
