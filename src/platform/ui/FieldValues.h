#pragma once
// The numbers and dates typed into edits, read so that a refusal names its edit.

#include <QDate>

class QLineEdit;

namespace vetra::ui {

// As toInt, toDouble and toDate of the edit's text (Formats.h); a text that does not convert
// throws ConversionError naming field, so the focus goes back there once the error box is
// answered.
int toInt(const QLineEdit *field);
int toInt(const QLineEdit *field, int minimum, int maximum);
double toDouble(const QLineEdit *field);
QDate toDate(const QLineEdit *field);

} // namespace vetra::ui
