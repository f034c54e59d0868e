#pragma once
// A protocol, reception or code operation the rules refuse: message() is the text for the user,
// and nothing of the operation was written.

#include <QString>
#include <stdexcept>

namespace vetra::lab_intake {

class IntakeRefused : public std::runtime_error
{
public:
    explicit IntakeRefused(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vetra::lab_intake
