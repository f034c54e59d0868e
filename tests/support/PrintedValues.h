#pragma once
// Long values on printed pages: values as long as their fields take, and whether a PDF shows them
// whole, read back from the boxes of its words.

#include <QRectF>
#include <QString>
#include <QStringList>

namespace vetra::test {

// A value of exactly `length` characters: the words given, repeated.
QString valueOfLength(const QString &words, int length);

// A sample's dog name, owner, street and complement as long as their fields take.
struct LongSampleValues
{
    QString dog = valueOfLength(QStringLiteral("PRÍNCIPE ALEXANDRE DE SAXE-COBURGO"), 100);
    QString owner = valueOfLength(QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO ALBUQUERQUE VIEIRA"), 60);
    QString street = valueOfLength(QStringLiteral("PRESIDENTE JUSCELINO KUBITSCHEK"), 50);
    QString complement = valueOfLength(QStringLiteral("BLOCO C APARTAMENTO 1204 FUNDOS"), 250);
};

// What keeps a PDF from showing the values whole and apart: a word of a value printed fewer times
// than the values hold it (punctuation apart), a word cut with an ellipsis, two words that overlap,
// a word outside the printable area (mm from the paper's corner). Empty when every page shows
// every value whole.
QStringList wholeValueFaults(const QString &pdf, const QStringList &values, const QRectF &printableMm);

// The words a PDF prints on a page (from 0) whose middle lies inside a box (mm from the paper's
// corner), line by line, joined without the blanks between them: a value broken onto several lines
// inside its box reads back as itself without its blanks.
QString printedWithin(const QString &pdf, int page, const QRectF &boxMm);

} // namespace vetra::test
