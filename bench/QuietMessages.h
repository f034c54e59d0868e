#pragma once
// A message service for benchmarks that drive screens: nothing may wait for a user.

#include "platform/ui/MessageService.h"

#include <QStringList>

namespace vetra::bench {

// Answers every question No and every notice OK, keeping the texts.
class QuietMessages : public vetra::ui::MessageService
{
public:
    QuietMessages() : m_previous(vetra::ui::setMessageService(this)) {}
    ~QuietMessages() override { vetra::ui::setMessageService(m_previous); }
    QStringList texts;

protected:
    Button present(const Message &m) override
    {
        texts << m.text;
        return m.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }

private:
    vetra::ui::MessageService *m_previous;
};

} // namespace vetra::bench
