#pragma once
// Long values on printed pages: values as long as their fields take, and whether a PDF shows them
// whole, read back from the boxes of its words.

#include <QRectF>
#include <QString>
#include <QStringList>

namespace vetra::test {

// A value of exactly `length` characters: the words given, repeated.
QString valueOfLength(const QString &words, int length);

// What keeps a PDF from showing the values whole and apart: a word of a value printed fewer times
// than the values hold it (punctuation apart), a word cut with an ellipsis, two words that overlap,
// a word outside the printable area (mm from the paper's corner). Empty when every page shows
// every value whole.
QStringList wholeValueFaults(const QString &pdf, const QStringList &values, const QRectF &printableMm);

} // namespace vetra::test
