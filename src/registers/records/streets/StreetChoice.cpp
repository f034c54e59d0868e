/*
 * Decides whether a key press edits a street field: Backspace, Delete, Help, digits, letters and
 * F1 to F11 always do, and keypad operators and period do only with the keypad modifier.
 */
#include "registers/records/streets/StreetChoice.h"

namespace vetra::registers {

bool changesStreetText(int k, Qt::KeyboardModifiers modifiers)
{
    return k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Help
        || (k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)
        || (k >= Qt::Key_F1 && k <= Qt::Key_F11)
        || (modifiers.testFlag(Qt::KeypadModifier)
            && (k == Qt::Key_Asterisk || k == Qt::Key_Plus || k == Qt::Key_Minus || k == Qt::Key_Period
                || k == Qt::Key_Slash));
}

} // namespace vetra::registers
