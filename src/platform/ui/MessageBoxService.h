#pragma once
// The message service of the running program: modal QMessageBoxes.

#include "platform/ui/MessageService.h"

namespace vetra::ui {

// Buttons read in Portuguese once installPortugueseTranslations() has run.
// A box without a parent is placed over the active window. When it closes, the window that had
// the keyboard before it gets it back, with the focus on the control that had it (where the box's
// caller may then send it elsewhere); the window does not wait for the desktop to hand it back.
class MessageBoxService : public MessageService
{
protected:
    Button present(const Message &message) override;
};

} // namespace vetra::ui
