#pragma once
// Reads back a PDF with poppler's command-line tools.

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace vetra::test {

// The text of each page, as `pdftotext -layout` lays it out.
QStringList pdfPageTexts(const QString &path);

// The "Key: value" lines of `pdfinfo`.
QMap<QString, QString> pdfInfo(const QString &path);

// A word of a page as `pdftotext -bbox` reads it, its box in points from the page's top-left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of a page, in reading order.
QList<PdfWord> pdfWords(const QString &path, int page);

// The box of the first word equal to `word` on a page; null when absent.
QRectF pdfWordBox(const QString &path, int page, const QString &word);

} // namespace vetra::test
