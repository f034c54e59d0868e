#pragma once
// The message service of the running program: modal QMessageBoxes.

#include "platform/ui/MessageService.h"

namespace vetra::ui {

// Buttons read in Portuguese once installPortugueseTranslations() has run.
// A box without a parent is placed over the active window.
class MessageBoxService : public MessageService
{
protected:
    Button present(const Message &message) override;
};

} // namespace vetra::ui
