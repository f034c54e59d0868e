#pragma once
// A protocol, reception or code operation the rules refuse: message() is the text for the user,
// and nothing of the operation was written.

#include <QString>
#include <stdexcept>

namespace vetra::lab_intake {

class IntakeRefused : public std::runtime_error
{
public:
    // What the refusal is about, so the screen can send the user to the value to retype; Whole for
    // the operation as a whole (the list it works on, another workstation's change).
    enum class About { Whole, Protocol, LabCode, Donor, Quantity };

    explicit IntakeRefused(const QString &message, About about = About::Whole)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_about(about)
    {
    }
    QString message() const { return m_message; }
    About about() const { return m_about; }

private:
    QString m_message;
    About m_about;
};

} // namespace vetra::lab_intake
