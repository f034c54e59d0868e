/*
 * Copies a handed-back street's code, sequence, type and name into a caller's edits, skipping any
 * null edit.
 */
#include "registers/street_prompts/StreetEdits.h"
#include "platform/ui/FieldText.h"

#include <QLineEdit>

namespace vetra::registers {

namespace {

void writeEdit(QLineEdit *edit, const QString &value)
{
    if (edit)
        vetra::ui::showText(edit, value);
}

} // namespace

void writeStreetToEdits(const StreetHandBack &street, const StreetEdits &edits)
{
    writeEdit(edits.code, street.code);
    writeEdit(edits.sequence, street.sequence);
    writeEdit(edits.type, street.type);
    writeEdit(edits.name, street.name);
}

void clearStreetEdits(const StreetEdits &edits)
{
    // Clearing writes a default-built StreetHandBack, so each edit gets that struct's default
    // field values.
    writeStreetToEdits(StreetHandBack{}, edits);
}

} // namespace vetra::registers
