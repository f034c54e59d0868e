#pragma once
// The plain edits of a caller that take the street a street dialog hands back
// (registers/records/streets/StreetHandBack.h): code, sequence, type and name.

#include "registers/records/streets/StreetHandBack.h"

class QLineEdit;

namespace vetra::registers {

// Plain edits of a caller that take the street; a null edit is left alone.
struct StreetEdits
{
    QLineEdit *code = nullptr;
    QLineEdit *sequence = nullptr;
    QLineEdit *type = nullptr;
    QLineEdit *name = nullptr;
};

void writeStreetToEdits(const StreetHandBack &street, const StreetEdits &edits);
void clearStreetEdits(const StreetEdits &edits);

} // namespace vetra::registers
